// The game's flow without a window: what each run state does with the game commands, keys
// and ticks, when the gravity timer must be armed again, the settings confirmed, the event
// log and the end of a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameHelpers.h"
#include "RecordingDC.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameRules.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "platform/PlaySound.h"

namespace {

using engine::GameEvent;
using Kind = GameEvent::Kind;
using testing_support::RecordingDC;
using testing_support::RecordingSoundPlayer;
namespace rules = engine::rules;

enum class State { Stopped, Running, Paused };

const char* Name(State state)
{
    switch (state) {
    case State::Stopped:
        return "stopped";
    case State::Running:
        return "running";
    case State::Paused:
        return "paused";
    }
    return "?";
}

// Fills row 5 but for one column, so that the falling piece lands high and the next one no
// longer fits at the start.
void BlockTheStart(CGameBoard& game)
{
    for (int column = 1; column <= kFieldColumns; ++column) {
        if (column != 7) {
            game.m_nWell[5][column] = 1;
        }
    }
}

class SessionTest : public ::testing::Test {
protected:
    SessionTest() { game.m_sounds.Connect(&sounds); }

    engine::Reaction Send(GameEvent event) { return session.Handle(event, dc); }
    engine::Reaction Send(Kind kind, std::uint32_t value = 0, std::uint32_t count = 1)
    {
        return Send(GameEvent{kind, {value}, count});
    }
    State StateOf() const
    {
        return game.m_bRunning ? State::Running : game.m_bPaused ? State::Paused : State::Stopped;
    }

    CGameBoard game;
    CGameControl control;
    CGameSession session{game, control};
    RecordingDC dc;
    RecordingSoundPlayer sounds;
};

// Start, Pause, Stop, a bound key and a tick in each run state: the state that follows,
// whether the piece or the well changes, and whether the timer is armed again.
TEST_F(SessionTest, RunStateTable)
{
    struct Case {
        State from;
        Kind event;
        State to;
        bool pieceMoves;
        std::optional<unsigned> armTimer;
    };
    const std::vector<Case> cases{
        {State::Stopped, Kind::Start, State::Running, true, 760},
        {State::Stopped, Kind::Pause, State::Stopped, false, std::nullopt},
        {State::Stopped, Kind::Stop, State::Stopped, false, std::nullopt},
        {State::Stopped, Kind::Key, State::Stopped, false, std::nullopt},
        {State::Stopped, Kind::Tick, State::Stopped, false, std::nullopt},
        {State::Running, Kind::Start, State::Running, true, 480},
        {State::Running, Kind::Pause, State::Paused, false, std::nullopt},
        {State::Running, Kind::Stop, State::Stopped, true, std::nullopt},
        {State::Running, Kind::Key, State::Running, true, std::nullopt},
        {State::Running, Kind::Tick, State::Running, true, std::nullopt},
        {State::Paused, Kind::Start, State::Running, false, std::nullopt},
        {State::Paused, Kind::Pause, State::Running, false, std::nullopt},
        {State::Paused, Kind::Stop, State::Stopped, true, std::nullopt},
        {State::Paused, Kind::Key, State::Paused, false, std::nullopt},
        {State::Paused, Kind::Tick, State::Paused, false, std::nullopt},
    };
    for (const Case& c : cases) {
        CGameBoard g;
        CGameSession s(g, control);
        if (c.from != State::Stopped) {
            s.Handle(GameEvent{Kind::Start}, dc);
        }
        if (c.from == State::Paused) {
            s.Handle(GameEvent{Kind::Pause}, dc);
        }
        const CGameBoard before = g;
        const engine::Reaction reaction = s.Handle(
            GameEvent{c.event, {static_cast<std::uint32_t>(rules::kDefaultKeyDown)}}, dc);
        SCOPED_TRACE(
            testing::Message() << Name(c.from) << " + event " << static_cast<int>(c.event));
        const State to = g.m_bRunning ? State::Running
            : g.m_bPaused             ? State::Paused
                                      : State::Stopped;
        EXPECT_STREQ(Name(to), Name(c.to));
        const bool changed = g.m_nWell != before.m_nWell || g.m_nRow != before.m_nRow
            || g.m_nShape != before.m_nShape;
        EXPECT_EQ(changed, c.pieceMoves);
        EXPECT_EQ(reaction.armTimer, c.armTimer);
    }
}

// The timer runs at (20 - speed) x 40 ms from the speed the game starts at; speed 20 asks
// for 0, which the platform turns into its shortest interval.
TEST_F(SessionTest, StartArmsTheTimerFromTheSpeedItStartsAt)
{
    const std::vector<std::pair<int, unsigned>> cases{{1, 760}, {3, 680}, {19, 40}, {20, 0}};
    for (const auto& [speed, interval] : cases) {
        Send(Kind::Speed, static_cast<std::uint32_t>(speed));
        EXPECT_EQ(Send(Kind::Start).armTimer, interval) << "speed " << speed;
        // A restart runs at speed 8 whatever the start speed.
        EXPECT_EQ(Send(Kind::Start).armTimer, 480u) << "speed " << speed;
        EXPECT_EQ(game.m_nSpeed, rules::kRestartSpeed);
        EXPECT_EQ(game.m_nScore, 0);
    }
}

TEST_F(SessionTest, ResumeKeepsThePieceAndLeavesTheTimerAlone)
{
    Send(Kind::Start);
    Send(Kind::Tick);
    const CGameBoard running = game;
    Send(Kind::Pause);
    game.m_nSpeed = 15; // a resume must not arm the timer from it
    EXPECT_FALSE(Send(Kind::Start).armTimer);
    EXPECT_EQ(StateOf(), State::Running);
    EXPECT_EQ(game.m_nRow, running.m_nRow);
    EXPECT_EQ(game.m_nShape, running.m_nShape);
    EXPECT_EQ(game.m_nNextShape, running.m_nNextShape);
}

TEST_F(SessionTest, StartAfterAGameEndedByItselfKeepsWellScoreAndSpeed)
{
    Send(Kind::Start);
    BlockTheStart(game);
    game.m_nScore = 120;
    game.m_nSpeed = 6;
    Send(Kind::Tick, 0, 30);
    ASSERT_EQ(StateOf(), State::Stopped);
    const int occupied = testing_support::OccupiedCells(game);
    EXPECT_EQ(Send(Kind::Start).armTimer, (20u - 6u) * 40u);
    EXPECT_EQ(StateOf(), State::Running);
    EXPECT_EQ(game.m_nScore, 120);
    EXPECT_GE(testing_support::OccupiedCells(game), occupied);
}

// The end of a game is told once, when a new piece no longer fits, whether a tick or a
// fast drop brought it; the player's own Stop, restart or new speed are not an end.
TEST_F(SessionTest, GameOverIsToldOnceWhenANewPieceNoLongerFits)
{
    struct Case {
        const char* what;
        GameEvent ending;
    };
    const std::vector<Case> cases{
        {"ticks", GameEvent{Kind::Tick, {}, 30}},
        {"fast drops",
            GameEvent{Kind::Key, {static_cast<std::uint32_t>(rules::kDefaultKeyDown)}, 10}},
    };
    for (const Case& c : cases) {
        CGameBoard g;
        CGameSession s(g, control);
        std::vector<int> ends;
        s.SetGameOverListener([&](const CGameBoard& ended) { ends.push_back(ended.m_nScore); });
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Speed, {5}}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Stop}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        EXPECT_TRUE(ends.empty()) << c.what;
        BlockTheStart(g);
        g.m_nScore = 70;
        s.Handle(c.ending, dc);
        EXPECT_EQ(ends, std::vector<int>{70}) << c.what;
        s.Handle(GameEvent{Kind::Tick, {}, 5}, dc);
        EXPECT_EQ(ends.size(), 1u) << c.what;
    }
}

// The log hears each event once, as it was handed over (a count included), before the
// game acts on it.
TEST_F(SessionTest, EventLogHearsEachEventBeforeItsEffect)
{
    std::vector<std::pair<GameEvent, std::size_t>> heard;
    session.SetEventLog(
        [&](const GameEvent& event) { heard.emplace_back(event, dc.calls.size()); });
    const std::vector<GameEvent> events{
        {Kind::Start},
        {Kind::Tick, {}, 3},
        {Kind::Key, {37}, 2},
        {Kind::Color, {0x0000FF}},
        {Kind::Keys, {0, 65, 68, 0}},
        {Kind::Sound, {0}},
        {Kind::Paint},
        {Kind::Stop},
    };
    std::vector<std::size_t> paintedBefore;
    for (const GameEvent& event : events) {
        paintedBefore.push_back(dc.calls.size());
        Send(event);
    }
    ASSERT_EQ(heard.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(heard[i].first, events[i]) << i;
        EXPECT_EQ(heard[i].second, paintedBefore[i]) << i;
    }
}

TEST_F(SessionTest, CountedEventsActAsManySeparateOnes)
{
    CGameBoard single;
    CGameSession one(single, control);
    Send(Kind::Start);
    one.Handle(GameEvent{Kind::Start}, dc);
    Send(Kind::Tick, 0, 7);
    Send(Kind::Key, rules::kDefaultKeyRight, 3);
    for (int i = 0; i < 7; ++i) {
        one.Handle(GameEvent{Kind::Tick}, dc);
    }
    for (int i = 0; i < 3; ++i) {
        one.Handle(GameEvent{Kind::Key, {static_cast<std::uint32_t>(rules::kDefaultKeyRight)}}, dc);
    }
    EXPECT_EQ(game.m_nWell, single.m_nWell);
    EXPECT_EQ(game.m_nRow, single.m_nRow);
    EXPECT_EQ(game.m_nCol, single.m_nCol);
}

TEST_F(SessionTest, BoundKeysActInOrderAndSoundEvenWhenThePieceCannotMove)
{
    game.m_settings.m_nKeyRight = rules::kDefaultKeyLeft; // left wins
    Send(Kind::Start);
    const int column = game.m_nCol;
    Send(Kind::Key, rules::kDefaultKeyLeft);
    EXPECT_EQ(game.m_nCol, column - 1);
    Send(Kind::Key, rules::kDefaultKeyLeft, 10); // against the wall after a few
    Send(Kind::Key, 'A');                        // not bound: silent
    EXPECT_EQ(sounds.sounds, std::vector<std::string>(11, "OPER.WAV"));
    Send(Kind::Sound, 0);
    Send(Kind::Key, rules::kDefaultKeyRotate);
    EXPECT_EQ(sounds.sounds.size(), 11u);
}

TEST_F(SessionTest, SettingsConfirmed)
{
    Send(Kind::Start);
    Send(Kind::Tick, 0, 3);

    // A new speed ends the game in progress and is the next start speed.
    Send(Kind::Speed, 12);
    EXPECT_EQ(StateOf(), State::Stopped);
    EXPECT_EQ(testing_support::OccupiedCells(game), 0);
    EXPECT_EQ(game.m_nSpeed, 12);
    EXPECT_EQ(game.m_settings.m_nStartSpeed, 12);

    // A key of 0 keeps its binding.
    Send(GameEvent{Kind::Keys, {0, 65, 68, 0}});
    EXPECT_EQ(game.m_settings.m_nKeyDown, rules::kDefaultKeyDown);
    EXPECT_EQ(game.m_settings.m_nKeyLeft, 65);
    EXPECT_EQ(game.m_settings.m_nKeyRight, 68);
    EXPECT_EQ(game.m_settings.m_nKeyRotate, rules::kDefaultKeyRotate);

    Send(Kind::Sound, 0);
    EXPECT_EQ(game.m_settings.m_bSound, 0);
    Send(Kind::Sound, 1);
    EXPECT_EQ(game.m_settings.m_bSound, 1);

    // A new colour repaints the whole board with the falling piece in that colour.
    Send(Kind::Start);
    dc.calls.clear();
    Send(Kind::Color, 0x00FF00);
    EXPECT_EQ(game.m_settings.m_crBlock, 0x00FF00u);
    EXPECT_EQ(game.m_brBlock.GetColor(), 0x00FF00u);
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_EQ(dc.calls.front().kind, testing_support::PaintCall::Kind::Fill);
    EXPECT_EQ(dc.calls.front().rect, (win::RECT{0, 0, 460, 660}));
    const auto green = std::count_if(dc.calls.begin(), dc.calls.end(), [](const auto& call) {
        return call.kind == testing_support::PaintCall::Kind::Fill && call.color == 0x00FF00u;
    });
    EXPECT_EQ(green, 4);
}

// The paint the window asks for: frame, status and well, the preview left empty.
TEST_F(SessionTest, PaintDrawsFrameStatusAndWellButNoPreview)
{
    Send(Kind::Start);
    RecordingDC direct;
    session.Draw(direct);
    dc.calls.clear();
    Send(Kind::Paint);
    EXPECT_EQ(dc.calls, direct.calls);
    for (const auto& call : dc.calls) {
        const bool inPreview = call.rect.left >= 340 && call.rect.right <= 420
            && call.rect.top >= 60 && call.rect.bottom <= 140;
        EXPECT_FALSE(
            call.kind == testing_support::PaintCall::Kind::Fill && inPreview && call.color == 0)
            << testing_support::ToString(call);
    }
}

// A computer player or a hint looks ahead on a copy of the game: thousands of moves played on
// the copy, landings, cleared rows and ends included, ask for no sound anywhere and paint
// nothing on the game's own context, and leave the game as it was.
TEST_F(SessionTest, PlayOnACopyOfTheGameIsSilentAndUnseen)
{
    RecordingSoundPlayer anywhere;
    const platform::ScopedSoundPlayer installed(anywhere);
    Send(Kind::Start);
    sounds.sounds.clear();
    dc.calls.clear();
    const std::uint64_t dealt = game.PiecesDealt();

    CGameBoard copy = game;
    CGameSession lookAhead(copy, control);
    NullDC nowhere;
    constexpr std::uint32_t kKeys[] = {rules::kDefaultKeyLeft, rules::kDefaultKeyRotate,
        rules::kDefaultKeyRight, rules::kDefaultKeyDown};
    int games = 0;
    for (int i = 0; i < 5000; ++i) {
        if (!copy.m_bRunning) {
            ++games;
            lookAhead.Handle(GameEvent{Kind::Stop}, nowhere);
            lookAhead.Handle(GameEvent{Kind::Start}, nowhere);
        }
        lookAhead.Handle(GameEvent{Kind::Key, {kKeys[i % 4]}}, nowhere);
        lookAhead.Handle(GameEvent{Kind::Tick}, nowhere);
    }
    // The look-ahead did play: pieces landed and games ended.
    EXPECT_GT(copy.PiecesDealt(), dealt + 100);
    EXPECT_GT(games, 0);
    EXPECT_TRUE(copy.m_settings.m_bSound != 0);

    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_TRUE(anywhere.sounds.empty());
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_EQ(game.PiecesDealt(), dealt);
    EXPECT_TRUE(game.m_bRunning);
}

} // namespace
