// The session that hosts a game, without a window: what each run state does with the game
// commands, keys, actions and ticks, how keys are bound to actions, when the gravity timer
// must be armed again, the settings confirmed, and who hears of an event in which order: the
// event log, then the rules, the painter and the sounds, the outcome listeners, and last the
// game-over listener.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "GameHelpers.h"
#include "RecordingDC.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameRules.h"
#include "engine/GameSession.h"
#include "engine/GameSounds.h"
#include "platform/PlaySound.h"

namespace engine_test {
namespace {

using engine::Action;
using engine::GameEvent;
using engine::Outcome;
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

State StateOf(const CGameBoard& game)
{
    return game.m_bRunning ? State::Running : game.m_bPaused ? State::Paused : State::Stopped;
}

const char* Name(std::optional<Action> action)
{
    if (!action) {
        return "tick";
    }
    switch (*action) {
    case Action::Left:
        return "left";
    case Action::Right:
        return "right";
    case Action::Rotate:
        return "rotate";
    case Action::Drop:
        return "drop";
    }
    return "?";
}

// What a listener heard, in words: "began 8", "paused", "played left", "played tick".
std::string Said(const Outcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::Nothing:
        return "nothing";
    case Outcome::Kind::Began:
        return "began " + std::to_string(outcome.startSpeed);
    case Outcome::Kind::Resumed:
        return "resumed";
    case Outcome::Kind::Paused:
        return "paused";
    case Outcome::Kind::Stopped:
        return "stopped";
    case Outcome::Kind::Reset:
        return "reset";
    case Outcome::Kind::Played:
        return std::string("played ") + Name(outcome.action);
    }
    return "?";
}

using Words = std::vector<std::string>;

GameEvent KeyEvent(int code, std::uint32_t count = 1)
{
    return GameEvent{Kind::Key, {static_cast<std::uint32_t>(code)}, count};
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
    SessionTest()
    {
        session.ConnectSounds(&sounds);
        session.AddOutcomeListener(
            [this](const Outcome& outcome) { told.push_back(Said(outcome)); });
    }

    engine::Reaction Send(GameEvent event) { return session.Handle(event, dc); }
    engine::Reaction Send(Kind kind, std::uint32_t value = 0, std::uint32_t count = 1)
    {
        return Send(GameEvent{kind, {value}, count});
    }
    void Forget()
    {
        dc.calls.clear();
        sounds.sounds.clear();
        sounds.flags.clear();
        told.clear();
    }

    CGameBoard game;
    CGameControl control;
    engine::GameSession session{game, control};
    RecordingDC dc;
    RecordingSoundPlayer sounds;
    Words told;
};

// The game commands, a bound key, an action, a tick and a new speed in each run state: the
// state that follows, whether the piece or the well changes, whether the timer is armed
// again, what the listeners are told, whether anything is painted or sounded.
TEST_F(SessionTest, RunStateTable)
{
    struct Case {
        State from;
        GameEvent event;
        State to;
        bool changes;
        std::optional<unsigned> armTimer;
        Words told;
        bool paints;
        bool sounds;
    };
    const GameEvent start{Kind::Start};
    const GameEvent pause{Kind::Pause};
    const GameEvent stop{Kind::Stop};
    const GameEvent key = KeyEvent(rules::kDefaultKeyDown);
    const GameEvent tick{Kind::Tick};
    const GameEvent left = engine::ActionEvent(Action::Left);
    const GameEvent speed{Kind::Speed, {5}};
    const std::vector<Case> cases{
        {State::Stopped, start, State::Running, true, 760, {"began 1"}, true, false},
        {State::Stopped, pause, State::Stopped, false, std::nullopt, {}, true, false},
        {State::Stopped, stop, State::Stopped, false, std::nullopt, {"stopped"}, true, false},
        {State::Stopped, key, State::Stopped, false, std::nullopt, {}, false, false},
        {State::Stopped, tick, State::Stopped, false, std::nullopt, {}, false, false},
        {State::Stopped, left, State::Stopped, false, std::nullopt, {}, false, false},
        {State::Stopped, speed, State::Stopped, false, std::nullopt, {"reset"}, true, false},
        // A restart begins at speed 8, whatever the start speed.
        {State::Running, start, State::Running, true, 480, {"began 8"}, true, false},
        {State::Running, pause, State::Paused, false, std::nullopt, {"paused"}, true, false},
        {State::Running, stop, State::Stopped, true, std::nullopt, {"stopped"}, true, false},
        {State::Running, key, State::Running, true, std::nullopt, {"played drop"}, true, true},
        {State::Running, tick, State::Running, true, std::nullopt, {"played tick"}, true, false},
        {State::Running, left, State::Running, true, std::nullopt, {"played left"}, true, true},
        {State::Running, speed, State::Stopped, true, std::nullopt, {"reset"}, true, false},
        {State::Paused, start, State::Running, false, std::nullopt, {"resumed"}, true, false},
        {State::Paused, pause, State::Running, false, std::nullopt, {"resumed"}, true, false},
        {State::Paused, stop, State::Stopped, true, std::nullopt, {"stopped"}, true, false},
        {State::Paused, key, State::Paused, false, std::nullopt, {}, false, false},
        {State::Paused, tick, State::Paused, false, std::nullopt, {}, false, false},
        {State::Paused, left, State::Paused, false, std::nullopt, {}, false, false},
        {State::Paused, speed, State::Stopped, true, std::nullopt, {"reset"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << Name(c.from) << " + " << engine::Describe(c.event.kind).name);
        CGameBoard g;
        engine::GameSession s(g, control);
        RecordingSoundPlayer heard;
        s.ConnectSounds(&heard);
        Words toldHere;
        s.AddOutcomeListener([&](const Outcome& outcome) { toldHere.push_back(Said(outcome)); });
        if (c.from != State::Stopped) {
            s.Handle(start, dc);
        }
        if (c.from == State::Paused) {
            s.Handle(pause, dc);
        }
        const CGameBoard before = g;
        dc.calls.clear();
        toldHere.clear();

        const engine::Reaction reaction = s.Handle(c.event, dc);

        EXPECT_STREQ(Name(StateOf(g)), Name(c.to));
        const bool changed = g.m_nWell != before.m_nWell || g.m_nRow != before.m_nRow
            || g.m_nShape != before.m_nShape;
        EXPECT_EQ(changed, c.changes);
        EXPECT_EQ(reaction.armTimer, c.armTimer);
        EXPECT_EQ(toldHere, c.told);
        EXPECT_EQ(!dc.calls.empty(), c.paints);
        EXPECT_EQ(heard.sounds, c.sounds ? Words{"OPER.WAV"} : Words{});
    }
}

// The timer runs at (20 - speed) x 40 ms from the speed the game starts at; speed 20 asks
// for 0, which the platform turns into its shortest interval.
TEST_F(SessionTest, StartArmsTheTimerFromTheSpeedItStartsAt)
{
    EXPECT_FALSE(session.TimerInterval()) << "before the first start";
    const std::vector<std::pair<int, unsigned>> cases{{1, 760}, {3, 680}, {19, 40}, {20, 0}};
    for (const auto& [speed, interval] : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << speed);
        const std::optional<unsigned> running = session.TimerInterval();
        // A new speed leaves the timer running as it was, to no effect.
        Send(Kind::Speed, static_cast<std::uint32_t>(speed));
        EXPECT_EQ(session.TimerInterval(), running);
        told.clear();
        EXPECT_EQ(Send(Kind::Start).armTimer, interval);
        EXPECT_EQ(session.TimerInterval(), interval);
        // A restart runs at speed 8 whatever the start speed.
        EXPECT_EQ(Send(Kind::Start).armTimer, 480u);
        EXPECT_EQ(session.TimerInterval(), 480u);
        EXPECT_EQ(game.m_nSpeed, rules::kRestartSpeed);
        EXPECT_EQ(game.m_nScore, 0);
        EXPECT_EQ(told, (Words{"began " + std::to_string(speed), "began 8"}));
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
    EXPECT_EQ(session.TimerInterval(), 760u);
    EXPECT_EQ(StateOf(game), State::Running);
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
    ASSERT_EQ(StateOf(game), State::Stopped);
    const int occupied = testing_support::OccupiedCells(game);
    told.clear();
    EXPECT_EQ(Send(Kind::Start).armTimer, (20u - 6u) * 40u);
    EXPECT_EQ(told, Words{"began 6"});
    EXPECT_EQ(StateOf(game), State::Running);
    EXPECT_EQ(game.m_nScore, 120);
    EXPECT_GE(testing_support::OccupiedCells(game), occupied);
}

// The end of a game is told once, when a new piece no longer fits, whether a tick, a fast
// drop by key or a drop action brought it; the player's own Stop, restart or new speed are
// not an end.
TEST_F(SessionTest, GameOverIsToldOnceWhenANewPieceNoLongerFits)
{
    struct Case {
        const char* what;
        GameEvent ending;
    };
    const std::vector<Case> cases{
        {"ticks", GameEvent{Kind::Tick, {}, 30}},
        {"fast drops", KeyEvent(rules::kDefaultKeyDown, 10)},
        {"drop actions", engine::ActionEvent(Action::Drop, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGameBoard g;
        engine::GameSession s(g, control);
        std::vector<int> ends;
        s.SetGameOverListener([&](const CGameBoard& ended) {
            EXPECT_EQ(ended.m_bRunning, 0);
            ends.push_back(ended.m_nScore);
        });
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Speed, {5}}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        s.Handle(GameEvent{Kind::Stop}, dc);
        s.Handle(GameEvent{Kind::Start}, dc);
        EXPECT_TRUE(ends.empty());
        BlockTheStart(g);
        g.m_nScore = 70;
        s.Handle(c.ending, dc);
        EXPECT_EQ(ends, std::vector<int>{70});
        s.Handle(GameEvent{Kind::Tick, {}, 5}, dc);
        s.Handle(engine::ActionEvent(Action::Drop, 5), dc);
        EXPECT_EQ(ends.size(), 1u);
    }
}

// Of one event, the log hears first, before anything is painted; then, once the play is
// painted and sounded, the outcome listeners in the order they were added; the game-over
// listener last.
TEST_F(SessionTest, EventLogFirstThenOutcomeListenersThenGameOver)
{
    Words order;
    session.SetEventLog([&](const GameEvent& event) {
        order.push_back(std::string("log ") + std::string(engine::Describe(event.kind).name)
            + (dc.calls.empty() ? "" : " after painting"));
    });
    session.AddOutcomeListener([&](const Outcome& outcome) {
        order.push_back("first " + Said(outcome) + (dc.calls.empty() ? " unpainted" : ""));
    });
    session.AddOutcomeListener([&](const Outcome& outcome) {
        order.push_back("second " + Said(outcome) + (sounds.sounds.empty() ? " unsounded" : ""));
    });
    session.SetGameOverListener([&](const CGameBoard&) { order.push_back("over"); });
    Send(Kind::Start);
    BlockTheStart(game);
    Forget();
    order.clear();

    Send(engine::ActionEvent(Action::Drop, 2));

    EXPECT_EQ(order, (Words{"log drop", "first played drop", "second played drop", "over"}));
}

// The log hears each event once, as it was handed over (a count included), before the game
// acts on it.
TEST_F(SessionTest, EventLogHearsEachEventAsItWasHandedOver)
{
    std::vector<std::pair<GameEvent, std::size_t>> heard;
    session.SetEventLog(
        [&](const GameEvent& event) { heard.emplace_back(event, dc.calls.size()); });
    const std::vector<GameEvent> events{
        {Kind::Start},
        {Kind::Tick, {}, 3},
        {Kind::Key, {37}, 2},
        engine::ActionEvent(Action::Rotate, 2),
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

// A counted event acts as that many events of one, and is told once for each.
TEST_F(SessionTest, CountedEventsActAsManySeparateOnes)
{
    CGameBoard single;
    engine::GameSession one(single, control);
    Send(Kind::Start);
    one.Handle(GameEvent{Kind::Start}, dc);
    told.clear();
    Send(Kind::Tick, 0, 7);
    Send(KeyEvent(rules::kDefaultKeyRight, 3));
    Send(engine::ActionEvent(Action::Left, 2));
    for (int i = 0; i < 7; ++i) {
        one.Handle(GameEvent{Kind::Tick}, dc);
    }
    for (int i = 0; i < 3; ++i) {
        one.Handle(KeyEvent(rules::kDefaultKeyRight), dc);
    }
    for (int i = 0; i < 2; ++i) {
        one.Handle(engine::ActionEvent(Action::Left), dc);
    }
    EXPECT_EQ(game.m_nWell, single.m_nWell);
    EXPECT_EQ(game.m_nRow, single.m_nRow);
    EXPECT_EQ(game.m_nCol, single.m_nCol);
    Words expected(7, "played tick");
    expected.insert(expected.end(), 3, "played right");
    expected.insert(expected.end(), 2, "played left");
    EXPECT_EQ(told, expected);
}

// A counted event that outlasts its game, or a key bound to nothing: every time that finds
// a game running plays and is told, and counts as played; the rest is told nothing, and the
// event log hears the event once, as it was handed over.
TEST_F(SessionTest, CountedEventsPastTheEndOfTheGameTellOnlyWhatPlayed)
{
    // The same game, a tick at a time until it ends by itself.
    CGameBoard single;
    engine::GameSession one(single, control);
    one.Handle(GameEvent{Kind::Start}, dc);
    std::uint64_t ticksToTheEnd = 0;
    while (single.m_bRunning) {
        one.Handle(GameEvent{Kind::Tick}, dc);
        ++ticksToTheEnd;
    }
    EXPECT_EQ(one.Plays(), ticksToTheEnd);

    std::vector<GameEvent> logged;
    session.SetEventLog([&](const GameEvent& event) { logged.push_back(event); });
    int ends = 0;
    session.SetGameOverListener([&](const CGameBoard&) { ++ends; });
    Send(Kind::Start);
    Send(KeyEvent('A', engine::kMaxCount)); // bound to nothing
    EXPECT_EQ(session.Plays(), 0u);
    told.clear();
    const GameEvent ticks{Kind::Tick, {}, engine::kMaxCount};
    const GameEvent lefts = engine::ActionEvent(Action::Left, engine::kMaxCount);
    const GameEvent keys = KeyEvent(rules::kDefaultKeyRight, engine::kMaxCount);
    for (const GameEvent& event : {ticks, lefts, keys}) {
        Send(event);
    }

    EXPECT_EQ(told, Words(ticksToTheEnd, "played tick"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(session.Plays(), ticksToTheEnd);
    EXPECT_EQ(game.m_nWell, single.m_nWell);
    EXPECT_EQ(game.m_nScore, single.m_nScore);
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[2], ticks);
    EXPECT_EQ(logged[3], lefts);
    EXPECT_EQ(logged[4], keys);
}

// Only the first binding that matches acts, in the order left, right, rotate, down.
TEST(KeyBindings, TheFirstBindingThatMatchesWins)
{
    struct Case {
        int left;
        int right;
        int rotate;
        int down;
        std::optional<Action> action;
    };
    constexpr int kKey = 'K';
    const std::vector<Case> cases{
        {kKey, kKey, kKey, kKey, Action::Left},
        {1, kKey, kKey, kKey, Action::Right},
        {1, 2, kKey, kKey, Action::Rotate},
        {1, 2, 3, kKey, Action::Drop},
        {1, 2, 3, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ActionForKey(kKey, c.left, c.right, c.rotate, c.down), c.action)
            << "bindings " << c.left << " " << c.right << " " << c.rotate << " " << c.down;
    }
}

TEST_F(SessionTest, BoundKeysActInOrderAndSoundEvenWhenThePieceCannotMove)
{
    game.m_settings.m_nKeyRight = rules::kDefaultKeyLeft; // left wins
    Send(Kind::Start);
    told.clear();
    const int column = game.m_nCol;
    Send(KeyEvent(rules::kDefaultKeyLeft));
    EXPECT_EQ(game.m_nCol, column - 1);
    Send(KeyEvent(rules::kDefaultKeyLeft, 10)); // against the wall after a few
    EXPECT_EQ(told, Words(11, "played left"));
    EXPECT_EQ(sounds.sounds, Words(11, "OPER.WAV"));

    // A key bound to nothing does nothing: no play, no sound, no paint, nothing told.
    Forget();
    const CGameBoard before = game;
    Send(KeyEvent('A'));
    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(game.m_nWell, before.m_nWell);

    Send(Kind::Sound, 0);
    Send(KeyEvent(rules::kDefaultKeyRotate));
    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_EQ(told, Words{"played rotate"});
}

// New keys act from the moment they are confirmed, and the keys they replace no longer do.
TEST_F(SessionTest, RebindingMovesAnActionToItsNewKey)
{
    Send(Kind::Start);
    Send(GameEvent{Kind::Keys, {0, 'A', 'D', 0}});
    told.clear();
    const int column = game.m_nCol;
    Send(KeyEvent(rules::kDefaultKeyLeft));
    Send(KeyEvent(rules::kDefaultKeyRight));
    EXPECT_EQ(game.m_nCol, column);
    EXPECT_TRUE(told.empty());
    Send(KeyEvent('A', 2));
    EXPECT_EQ(game.m_nCol, column - 2);
    Send(KeyEvent('D'));
    EXPECT_EQ(game.m_nCol, column - 1);
    Send(KeyEvent(rules::kDefaultKeyRotate));
    EXPECT_EQ(told, (Words{"played left", "played left", "played right", "played rotate"}));
}

// An action event is the action itself: it acts whatever the keys are bound to, and sounds
// like a key; it plays only while the game runs.
TEST_F(SessionTest, ActionsActWhateverTheKeysAndOnlyWhileTheGameRuns)
{
    Send(GameEvent{Kind::Keys, {'S', 'A', 'D', 'W'}});
    for (const State state : {State::Stopped, State::Paused}) {
        SCOPED_TRACE(Name(state));
        Send(Kind::Stop);
        if (state == State::Paused) {
            Send(Kind::Start);
            Send(Kind::Pause);
        }
        Forget();
        const CGameBoard before = game;
        for (const Action action : engine::kActions) {
            Send(engine::ActionEvent(action, 3));
        }
        EXPECT_EQ(StateOf(game), state);
        EXPECT_EQ(game.m_nWell, before.m_nWell);
        EXPECT_TRUE(dc.calls.empty());
        EXPECT_TRUE(sounds.sounds.empty());
        EXPECT_TRUE(told.empty());
    }

    Send(Kind::Start); // resumes
    Forget();
    const engine::PiecePlace piece = game.Piece();
    Send(engine::ActionEvent(Action::Left));
    EXPECT_EQ(game.m_nCol, piece.column - 1);
    Send(engine::ActionEvent(Action::Right, 2));
    EXPECT_EQ(game.m_nCol, piece.column + 1);
    Send(engine::ActionEvent(Action::Rotate));
    EXPECT_EQ(game.m_nShape, Shape(piece.shape).successor);
    Send(engine::ActionEvent(Action::Drop));
    EXPECT_EQ(game.m_nRow, piece.row + 5);
    EXPECT_EQ(told,
        (Words{"played left", "played right", "played right", "played rotate", "played drop"}));
    EXPECT_EQ(sounds.sounds, Words(5, "OPER.WAV"));
}

// What a tick, a key or an action played is what the rules alone play on a copy of the game,
// and the session paints and sounds exactly what the painter and the sounds make of it.
TEST_F(SessionTest, WhatIsPlayedIsTheRulesOwnShownAndSoundedAsTheyTellIt)
{
    std::vector<Outcome> outcomes;
    session.AddOutcomeListener([&](const Outcome& outcome) { outcomes.push_back(outcome); });
    Send(Kind::Start);
    const std::vector<GameEvent> events{
        {Kind::Tick, {}, 3},
        KeyEvent(rules::kDefaultKeyLeft, 2),
        engine::ActionEvent(Action::Rotate),
        engine::ActionEvent(Action::Right, 9),
        KeyEvent(rules::kDefaultKeyDown, 3),
        {Kind::Tick, {}, 40},
        engine::ActionEvent(Action::Left, 4),
        KeyEvent(rules::kDefaultKeyRotate),
        // Enough to fill the middle up to the start: the game ends on the way.
        engine::ActionEvent(Action::Drop, 80),
        {Kind::Tick, {}, 3},
    };
    int landings = 0;
    for (const GameEvent& event : events) {
        SCOPED_TRACE(engine::Describe(event.kind).name);
        CGameBoard twin = game;
        CBoardPainter painter;
        painter.Follow(game);
        RecordingDC painted;
        engine::GameSounds twinSounds;
        RecordingSoundPlayer heard;
        twinSounds.Connect(&heard);
        Forget();
        outcomes.clear();

        Send(event);

        const std::optional<Action> action = event.kind == Kind::Tick ? std::nullopt
            : event.kind == Kind::Key
            ? engine::ActionForKey(static_cast<int>(event.values[0]), rules::kDefaultKeyLeft,
                rules::kDefaultKeyRight, rules::kDefaultKeyRotate, rules::kDefaultKeyDown)
            : engine::ActionOf(event.kind);
        std::size_t played = 0;
        for (std::uint32_t i = 0; i < event.count; ++i) {
            const engine::PlayOutcome play
                = action ? control.Act(twin, *action) : control.Tick(twin);
            if (!play.played) {
                continue;
            }
            ASSERT_LT(played, outcomes.size());
            const Outcome& outcome = outcomes[played++];
            EXPECT_EQ(Said(outcome), std::string("played ") + Name(action));
            EXPECT_EQ(Told(outcome.play), Told(play));
            landings += play.Landings();
            painter.Show(painted, twin, play);
            twinSounds.Play(twin.m_settings, play, action.has_value());
        }
        EXPECT_EQ(played, outcomes.size());
        EXPECT_TRUE(SameEvents(Describe(dc.calls), Describe(painted.calls)));
        EXPECT_EQ(sounds.sounds, heard.sounds);
        EXPECT_EQ(game.m_nWell, twin.m_nWell);
        EXPECT_EQ(
            RowsOf(session.Painter().Shown(), 1, kFieldRows), RowsOf(game.m_nWell, 1, kFieldRows));
    }
    EXPECT_EQ(StateOf(game), State::Stopped);
    EXPECT_GT(landings, 10);
}

TEST_F(SessionTest, SettingsConfirmed)
{
    Send(Kind::Start);
    Send(Kind::Tick, 0, 3);

    // A new speed ends the game in progress and is the next start speed.
    Send(Kind::Speed, 12);
    EXPECT_EQ(StateOf(game), State::Stopped);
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
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_EQ(dc.calls.front().kind, testing_support::PaintCall::Kind::Fill);
    EXPECT_EQ(dc.calls.front().rect, (win::RECT{0, 0, 460, 660}));
    const auto green = std::count_if(dc.calls.begin(), dc.calls.end(), [](const auto& call) {
        return call.kind == testing_support::PaintCall::Kind::Fill && call.color == 0x00FF00u;
    });
    EXPECT_EQ(green, 4);
}

// The sound files chosen in the dialog are the ones a game asks for, and a game with nothing
// connected asks for none.
TEST_F(SessionTest, SoundsGoWhereTheyAreConnectedWithTheFilesChosen)
{
    session.SetSoundFiles("key.wav", "row.wav", "faster.wav", "over.wav");
    EXPECT_EQ(game.m_settings.m_strAddWav, CString("row.wav"));
    EXPECT_EQ(game.m_settings.m_strPassWav, CString("faster.wav"));
    Send(Kind::Start);
    Send(engine::ActionEvent(Action::Left));
    BlockTheStart(game);
    Send(Kind::Tick);
    EXPECT_EQ(sounds.sounds, (Words{"key.wav", "over.wav"}));

    session.ConnectSounds(nullptr);
    Forget();
    Send(Kind::Start);
    Send(engine::ActionEvent(Action::Left, 3));
    EXPECT_TRUE(sounds.sounds.empty());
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

// A computer player or a hint looks ahead on copies of the game: thousands of moves played
// through the rules on the copies, landings, removed rows and ends included, are heard and
// seen by nobody (not the game's sounds, not its context, not its listeners) and leave the
// game as it was, its deal included.
TEST_F(SessionTest, PlayOnACopyOfTheGameIsSilentAndUnseen)
{
    int ends = 0;
    session.SetGameOverListener([&](const CGameBoard&) { ++ends; });
    Send(Kind::Start);
    // Rows that a piece pushed against the right wall completes.
    for (int row = 18; row <= 25; ++row) {
        for (int column = 1; column <= 13; ++column) {
            game.m_nWell[row][column] = 1;
        }
    }
    Forget();
    const CGameBoard before = game;
    const WellGrid shown = session.Painter().Shown();

    // Each try starts from the game as it stands and plays until its game ends or for 200
    // moves: every other try pushes pieces to the right wall, removing rows; the others drop
    // them where they are, until one has no room.
    int landings = 0;
    int rows = 0;
    int copyEnds = 0;
    CGameBoard copy = game;
    int tries = 0;
    int moves = 0;
    for (int i = 0; i < 6000; ++i, ++moves) {
        if (!copy.m_bRunning || moves == 200) {
            copy = game;
            ++tries;
            moves = 0;
        }
        const bool toTheWall = tries % 2 == 0;
        const Action action = toTheWall && moves % 10 < 8 ? Action::Right : Action::Drop;
        for (const engine::PlayOutcome& play : {control.Act(copy, action), control.Tick(copy)}) {
            landings += play.Landings();
            rows += play.RowsCleared();
            copyEnds += play.Ended() ? 1 : 0;
        }
    }
    // The look-ahead did play.
    EXPECT_GT(landings, 500);
    EXPECT_GT(rows, 20);
    EXPECT_GT(copyEnds, 20);
    EXPECT_NE(copy.m_settings.m_bSound, 0);

    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(session.Painter().Shown(), shown);

    EXPECT_EQ(game.m_nWell, before.m_nWell);
    EXPECT_EQ(game.m_nShape, before.m_nShape);
    EXPECT_EQ(game.m_nNextShape, before.m_nNextShape);
    EXPECT_EQ(game.m_nRow, before.m_nRow);
    EXPECT_EQ(game.m_nCol, before.m_nCol);
    EXPECT_EQ(game.m_nScore, before.m_nScore);
    EXPECT_EQ(game.m_nSpeed, before.m_nSpeed);
    EXPECT_EQ(game.m_bRunning, 1);
    CGameBoard dealsOn = game;
    CGameBoard dealtBefore = before;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(dealsOn.RandomShape(), dealtBefore.RandomShape()) << "deal " << i;
    }
}

} // namespace
} // namespace engine_test
