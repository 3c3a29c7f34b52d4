// The events kept for the best-scores table: all of them since the program started, runs
// of ticks and keys folded, and where the last game began.

#include <gtest/gtest.h>

#include "ChronicledGames.h"
#include "engine/GameBoard.h"
#include "scores/GameChronicle.h"

namespace {

using replay::GameEvent;
using Kind = GameEvent::Kind;

GameEvent Event(Kind kind, std::uint32_t value = 0)
{
    GameEvent event;
    event.kind = kind;
    event.values[0] = value;
    return event;
}

std::string Script(const std::vector<GameEvent>& events)
{
    std::string text;
    for (const GameEvent& event : events) {
        text += replay::FormatEvent(event) + ";";
    }
    return text;
}

struct ChronicleTest : ::testing::Test {
    void Stopped() { game.m_bRunning = 0, game.m_bPaused = 0; }
    void Running() { game.m_bRunning = 1, game.m_bPaused = 0; }
    void Paused() { game.m_bRunning = 0, game.m_bPaused = 1; }

    CGameBoard game;
    scores::GameChronicle chronicle;
};

TEST_F(ChronicleTest, FoldsRunsOfTicksAndOfOneKey)
{
    Stopped();
    for (int i = 0; i < 3; ++i) {
        chronicle.Record(Event(Kind::Tick), game);
    }
    chronicle.Record(Event(Kind::Paint), game);
    chronicle.Record(Event(Kind::Key, 40), game);
    chronicle.Record(Event(Kind::Key, 40), game);
    chronicle.Record(Event(Kind::Key, 37), game);
    chronicle.Record(Event(Kind::Tick), game);
    EXPECT_EQ(Script(chronicle.Events()), "tick 3;paint;key 40 2;key 37;tick;");
}

TEST_F(ChronicleTest, AGameBeginsAtStartFromStopOrRestartButNotAtResume)
{
    game.m_nSpeed = 12;
    Stopped();
    chronicle.Record(Event(Kind::Paint), game);
    EXPECT_TRUE(chronicle.Record(Event(Kind::Start), game));
    Running();
    chronicle.Record(Event(Kind::Tick), game);
    EXPECT_EQ(chronicle.Finish(game).firstEvent, 1u);
    EXPECT_EQ(chronicle.Finish(game).startSpeed, 12);

    chronicle.Record(Event(Kind::Pause), game);
    Paused();
    EXPECT_FALSE(chronicle.Record(Event(Kind::Start), game));
    Running();
    EXPECT_EQ(chronicle.Finish(game).firstEvent, 1u);

    // A restart begins a new game at speed 8.
    EXPECT_TRUE(chronicle.Record(Event(Kind::Start), game));
    chronicle.Record(Event(Kind::Tick), game);
    game.m_nScore = 40;
    game.m_nSpeed = 9;
    Stopped();
    const scores::FinishedGame finished = chronicle.Finish(game);
    EXPECT_EQ(finished.firstEvent, 5u);
    EXPECT_EQ(finished.startSpeed, 8);
    EXPECT_EQ(finished.score, 40);
    EXPECT_EQ(finished.speed, 9);
    // The script holds everything from the program's start, the earlier game too.
    EXPECT_EQ(Script(finished.events), "paint;start;tick;pause;start;start;tick;");
    const std::string text = scores::FormatScript(finished, "ann, 40 points");
    EXPECT_NE(text.find("# the game starts here\nstart\ntick\n"), std::string::npos) << text;
}

// After a game that ended by itself, Start plays on its full well, and that game ends at the
// landing of its first piece: it placed none, and so is no game for the table.
TEST(ChronicledGames, AGameThatEndsAtItsFirstLandingPlacedNoPiece)
{
    const std::vector<scores::FinishedGame> ended
        = scores_test::PlayWithChronicle("start\ntick 100000\nstart\ntick 100\nstart\ntick 100\n");
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(ended[0].PlacedAPiece());
    EXPECT_GT(ended[0].piecesPlaced, 5u);
    for (std::size_t i = 1; i < ended.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ended[i].PlacedAPiece());
        EXPECT_EQ(ended[i].score, ended[0].score);
        EXPECT_EQ(ended[i].startSpeed, ended[0].speed);
    }
    EXPECT_EQ(ended[1].firstEvent, 2u);
    EXPECT_EQ(ended[2].firstEvent, 4u);
}

// A game placed a piece when its first piece landed and the next one fitted, whatever came
// before it: a restart on a running game, a fresh program, keys and fast drops.
TEST(ChronicledGames, EveryGameThatPlayedPlacedPieces)
{
    for (const char* script : {"start\ntick 100000\n", "start\ntick 40\nstart\ntick 100000\n",
             "speed 20\nstart\nkey 40 100000\n", "start\nkey 37 3\nkey 40\ntick 100000\n"}) {
        SCOPED_TRACE(script);
        const std::vector<scores::FinishedGame> ended = scores_test::PlayWithChronicle(script);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_TRUE(ended[0].PlacedAPiece());
    }
}

} // namespace
