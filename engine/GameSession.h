#pragma once

#include <functional>
#include <optional>

#include "engine/GameEvent.h"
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

} // namespace engine

// Runs a game: the three game commands, the keys, the ticks of the gravity timer, the
// settings confirmed in the dialogs and the window's requests to be painted, each turned
// into calls on the game record and the play rules, painted at once on the context it is
// given. The window, the replays, the demo bot and the tests all play through it, so the
// game's flow is the same wherever the events come from.
class CGameSession final {
public:
    using EventLog = std::function<void(const engine::GameEvent&)>;
    using GameOverListener = std::function<void(const CGameBoard&)>;

    CGameSession(CGameBoard& game, const CGameControl& control) : m_game(game), m_control(control)
    { }
    CGameSession(const CGameSession&) = delete;
    CGameSession& operator=(const CGameSession&) = delete;

    // Handles one event, count times for ticks and keys, and tells the event log first.
    engine::Reaction Handle(const engine::GameEvent& event, CDC& dc);

    // The whole board as the window paints it when asked: frame, status and well. The
    // preview box stays empty until the next piece is dealt.
    void Draw(CDC& dc) const;

    // Told of every event as it is handled, before its effect: what a recording writes.
    void SetEventLog(EventLog log) { m_eventLog = std::move(log); }
    // Told when a game ends by itself because a new piece no longer fits; Stop, a restart
    // and a new speed end a game too, but are the player's own doing.
    void SetGameOverListener(GameOverListener listener) { m_gameOver = std::move(listener); }

    CGameBoard& Game() { return m_game; }
    const CGameBoard& Game() const { return m_game; }

private:
    engine::Reaction Start(CDC& dc);
    void Stop(CDC& dc);
    void Pause(CDC& dc);
    void Key(CDC& dc, int code);
    void Tick(CDC& dc);
    void ApplySpeed(CDC& dc, int speed);
    void ApplyColor(CDC& dc, win::COLORREF color);
    void ApplyKeys(const std::array<std::uint32_t, 4>& codes);
    void ApplySoundSwitch(std::uint32_t on);
    // After play on a running game: tells the listener if that play ended the game.
    void NoticeGameOver();

    CGameBoard& m_game;
    const CGameControl& m_control;
    EventLog m_eventLog;
    GameOverListener m_gameOver;
};
