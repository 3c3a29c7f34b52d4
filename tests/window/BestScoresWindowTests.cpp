// The best scores in the running window: a game played to its end while the data folder
// cannot be written is told, kept in the table for the run, and leaves the board as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "ProgramWithScores.h"
#include "replay/StateDump.h"
#include "scores/HallOfFame.h"
#include "window/HallOfFame.h"

namespace {

TEST(BestScoresInTheWindow, AnUnwritableFolderIsToldAndTheGamePlaysOn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString blocker = root.filePath(QStringLiteral("data"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("zaptile3"));

    testing_support::ProgramWithScores program(blocker);
    ASSERT_TRUE(program.Start());
    const CGameBoard& game = program.Game();
    ASSERT_TRUE(program.PlayToTheEnd());
    const std::string ended = replay::DumpState(game, std::vector<std::string>{});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.told.isEmpty(); }, 10'000));
    EXPECT_EQ(program.offered, QString::fromStdString(scores::LoginName()));
    EXPECT_EQ(program.told.size(), 1);
    EXPECT_TRUE(program.told[0].contains(blocker)) << program.told[0].toStdString();
    // The game is in the table for this run, and the board is as the game left it.
    window::HallOfFame& hall = program.App().BestScores();
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    EXPECT_EQ(hall.Table().Entries()[0].score, game.m_nScore);
    EXPECT_EQ(hall.Table().Entries()[0].startSpeed, 20);
    EXPECT_EQ(replay::DumpState(game, std::vector<std::string>{}), ended);
    // It cannot be written at the end either: the program learns why, in the player's words.
    QString unsaved;
    EXPECT_FALSE(hall.Flush(unsaved));
    EXPECT_TRUE(unsaved.contains(blocker)) << unsaved.toStdString();
    // And the next game starts as ever.
    using Kind = engine::GameEvent::Kind;
    program.Handle({Kind::Stop});
    program.Handle({Kind::Start});
    EXPECT_TRUE(game.m_bRunning);
}

} // namespace
