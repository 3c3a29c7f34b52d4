// The events kept for the best-scores table: all of them since the program started, runs
// of ticks, keys and actions folded, and where the last game began.

#include <gtest/gtest.h>

#include "ChronicledGames.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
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

TEST(ChronicleTest, FoldsRunsOfTicksOfOneKeyAndOfOneAction)
{
    scores::GameChronicle chronicle;
    for (int i = 0; i < 3; ++i) {
        chronicle.Record(Event(Kind::Tick));
    }
    for (const GameEvent& event :
        {Event(Kind::Paint), Event(Kind::Key, 40), Event(Kind::Key, 40), Event(Kind::Key, 37),
            Event(Kind::Left), Event(Kind::Left), Event(Kind::Drop), Event(Kind::Tick)}) {
        chronicle.Record(event);
    }
    EXPECT_EQ(Script(chronicle.Events()), "tick 3;paint;key 40 2;key 37;left 2;drop;tick;");
}

// The chronicle hears of a game's beginning from the session that hosts it, as the window's
// does.
TEST(ChronicleTest, AGameBeginsAtStartFromStopOrRestartButNotAtResume)
{
    CGameBoard game;
    const CGameControl control;
    engine::GameSession session(game, control);
    scores::GameChronicle chronicle;
    int began = 0;
    session.SetEventLog([&](const GameEvent& event) { chronicle.Record(event); });
    session.AddOutcomeListener(
        [&](const engine::Outcome& outcome) { began += chronicle.Notice(outcome) ? 1 : 0; });
    platform::NullDC dc;
    const auto play = [&](std::initializer_list<Kind> kinds) {
        for (Kind kind : kinds) {
            session.Handle(Event(kind), dc);
        }
    };

    game.m_nSpeed = 12;
    play({Kind::Paint, Kind::Start, Kind::Tick});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(chronicle.Finish(game).firstEvent, 1u);
    EXPECT_EQ(chronicle.Finish(game).startSpeed, 12);

    play({Kind::Pause, Kind::Start});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(chronicle.Finish(game).firstEvent, 1u);

    // A restart begins a new game at speed 8.
    play({Kind::Start, Kind::Tick});
    EXPECT_EQ(began, 2);
    const scores::FinishedGame finished = chronicle.Finish(game);
    EXPECT_EQ(finished.firstEvent, 5u);
    EXPECT_EQ(finished.startSpeed, 8);
    EXPECT_EQ(finished.score, game.m_nScore);
    EXPECT_EQ(finished.speed, 8);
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
