// The best scores in the running window: a game played to its end while the data folder
// cannot be written is told, kept in the table for the run, and leaves the board as it was;
// a game that enters the table says its rank in the status bar until the next Start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

#include "ProgramWithScores.h"
#include "replay/StateDump.h"
#include "res/Resource.h"
#include "scores/HallOfFame.h"
#include "window/HallOfFame.h"
#include "window/MainFrm.h"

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

QString RankNote(int rank) { return QStringLiteral("你的成绩排在第 %1 名。").arg(rank); }

// Whatever the last event set going has run by the time this returns.
void Settle()
{
    bool settled = false;
    QTimer::singleShot(0, [&] { settled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 10'000));
}

TEST(BestScoresInTheWindow, TheStatusBarSaysWhereTheGameRanksUntilTheNextStart)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    testing_support::ProgramWithScores program(data.path());
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = *program.App().MainFrame();
    const QString idle = frame.MessageText();

    ASSERT_TRUE(program.PlayToTheEnd());
    const int first = program.Game().m_nScore;
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.asked == 1; }, 10'000));
    Settle();
    EXPECT_EQ(frame.MessageText(), RankNote(1));

    // A toolbar button's prompt shows over it while the pointer rests there, and gives it back.
    QToolButton* button = nullptr;
    for (auto* each : frame.ToolBar().findChildren<QToolButton*>()) {
        if (each->property("command").toUInt() == ID_GAME_START) {
            button = each;
        }
    }
    ASSERT_NE(button, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_NE(frame.MessageText(), RankNote(1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(frame.MessageText(), RankNote(1));

    // The next game's Start ends it; a second game that enters says its own rank.
    frame.RouteCommand(ID_GAME_STOP);
    frame.RouteCommand(ID_GAME_START);
    EXPECT_EQ(frame.MessageText(), idle);
    ASSERT_TRUE(program.PlayToTheEnd());
    const int second = program.Game().m_nScore;
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.asked == 2; }, 10'000));
    Settle();
    // Of equal scores the earlier game ranks higher.
    EXPECT_EQ(frame.MessageText(), RankNote(first >= second ? 2 : 1));
    EXPECT_EQ(program.told, QStringList());
}

} // namespace
