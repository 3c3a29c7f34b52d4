#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/BoardPainter.h"
#include "engine/GameEvent.h"
#include "engine/GameOutcome.h"
#include "engine/GameSounds.h"
#include "platform/CDC.h"
#include "platform/WinTypes.h"

class CGameBoard;
class CGameControl;

namespace engine {

// What the platform must do once the game has handled an event.
struct Reaction {
    // Arm the gravity timer again with this interval in milliseconds (0: as fast as the
    // platform allows); nothing leaves the timer as it is.
    std::optional<unsigned> armTimer;

    friend bool operator==(const Reaction&, const Reaction&) = default;
};

// Hosts one game: it takes the events of whoever plays (the keyboard through the window, a
// script played back, a bot), maps keys to actions through the bindings of the moment, runs
// the three game commands, the ticks, the actions and the settings confirmed on the game
// record through the play rules, and hands what happened to the game's own painter and
// sounds and to its listeners. Each session paints, sounds and keeps time for its game alone,
// so several games can be played side by side; a game played on a copy of the record without
// a session is seen and heard by nobody.
class GameSession final {
public:
    using EventLog = std::function<void(const engine::GameEvent&)>;
    using GameOverListener = std::function<void(const CGameBoard&)>;
    using OutcomeListener = std::function<void(const engine::Outcome&)>;

    GameSession(CGameBoard& game, const CGameControl& control)
        : m_game(game), m_control(control) { }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Handles one event, count times for ticks, keys and actions, painting on the context
    // what it changes, and tells the event log first. Once a counted event finds nothing to
    // play (no game running, a key bound to nothing), its remaining times are not tried:
    // they would find nothing either.
    engine::Reaction Handle(const engine::GameEvent& event, CDC& dc);

    // The whole board as the window paints it when asked: frame, status and well. The
    // preview box stays empty until the next piece is dealt.
    void Draw(CDC& dc);

    // Told of every event as it is handled, before its effect: what a recording writes.
    void SetEventLog(EventLog log) { m_eventLog = std::move(log); }
    // Told of everything an event did, after it has been painted and sounded.
    void AddOutcomeListener(OutcomeListener listener)
    {
        m_outcomeListeners.push_back(std::move(listener));
    }
    // Told when a game ends by itself because a new piece no longer fits, after the outcome
    // listeners; Stop, a restart and a new speed end a game too, but are the player's own
    // doing.
    void SetGameOverListener(GameOverListener listener) { m_gameOver = std::move(listener); }

    // Where this game's sounds go; nothing connected, no sound. While a game with sound on
    // runs, the player is also kept ready (GameSounds::Follow).
    void ConnectSounds(platform::SoundPlayer* sink) { m_sounds.Connect(sink); }
    // The four sound files, chosen in the sound dialog. A script does not carry them: they
    // are the player's own business.
    void SetSoundFiles(
        const CString& oper, const CString& add, const CString& pass, const CString& over);

    // The interval the game last asked its gravity timer to run at, in milliseconds; none
    // before the first Start.
    std::optional<unsigned> TimerInterval() const { return m_timerInterval; }

    CGameBoard& Game() { return m_game; }
    const CGameBoard& Game() const { return m_game; }
    CBoardPainter& Painter() { return m_painter; }
    const CBoardPainter& Painter() const { return m_painter; }

    // Ticks, key presses and actions that found a game running and were played, since the
    // session began: what a game's replay costs.
    std::uint64_t Plays() const { return m_plays; }

private:
    // Shows and tells what a game command or a new start speed did; answers the timer to arm.
    engine::Reaction Present(CDC& dc, const engine::CommandOutcome& command);
    bool Act(CDC& dc, engine::Action action);
    // Shows, sounds and tells what a tick or an action did; then, if it ended the game, the
    // game-over listener. Answers whether it played at all.
    bool Played(CDC& dc, const engine::PlayOutcome& play, std::optional<engine::Action> action);
    void ApplyColor(CDC& dc, win::COLORREF color);
    void ApplyKeys(const std::array<std::uint32_t, 4>& codes);
    void ApplySoundSwitch(std::uint32_t on);
    void Tell(const engine::Outcome& outcome) const;

    CGameBoard& m_game;
    const CGameControl& m_control;
    CBoardPainter m_painter{m_game.m_settings};
    engine::GameSounds m_sounds;
    std::optional<unsigned> m_timerInterval;
    std::uint64_t m_plays = 0;
    EventLog m_eventLog;
    std::vector<OutcomeListener> m_outcomeListeners;
    GameOverListener m_gameOver;
};

} // namespace engine
