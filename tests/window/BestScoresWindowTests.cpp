// The best scores in the running window: a game played to its end while the data folder
// cannot be written is told, kept in the table for the run, and leaves the board as it was;
// a game that enters the table says its rank in the status bar until the next Start; a game
// played with the hint is stored marked, and its script bears the mark out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramWithScores.h"
#include "replay/EventStream.h"
#include "replay/StateDump.h"
#include "res/Resource.h"
#include "scores/HallOfFame.h"
#include "scores/ScoreCheck.h"
#include "scores/Store.h"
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

// The first game is played with the hint switched on before it, the second after it was
// switched off again: only the first is marked, in the table as it is stored, and --verify's
// check of the stored table finds every entry as its script plays.
TEST(BestScoresInTheWindow, AGamePlayedWithTheHintIsStoredMarked)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    testing_support::ProgramWithScores program(data.path());
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = *program.App().MainFrame();
    frame.RouteCommand(ID_GAME_HINT);
    ASSERT_TRUE(program.PlayToTheEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.asked == 1; }, 10'000));
    Settle();
    frame.RouteCommand(ID_GAME_STOP);
    frame.RouteCommand(ID_GAME_HINT);
    ASSERT_TRUE(program.PlayToTheEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.asked == 2; }, 10'000));
    Settle();
    EXPECT_EQ(program.told, QStringList());

    const scores::Store store(scores::Store::DefaultFolder());
    const scores::Store::Reading reading = store.Read();
    ASSERT_FALSE(reading.problem) << *reading.problem;
    const auto& entries = reading.table.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // One game of the two is marked; the check below finds which was played with the hint.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                  [](const scores::ScoreEntry& e) { return e.hinted; }),
        1);

    const auto open = [&store](const scores::ScoreEntry& entry,
                          std::string&) -> std::unique_ptr<replay::EventStream> {
        return replay::ScriptStream::OpenFile(*store.ScriptPath(entry.scriptFile));
    };
    for (const scores::Verdict& verdict :
        scores::CheckTable(reading.table, open, &scores::ReplayGame)) {
        EXPECT_TRUE(verdict.Passed()) << scores::DescribeVerdict(verdict);
    }
}

} // namespace
