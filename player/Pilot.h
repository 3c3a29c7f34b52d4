#pragma once

// The computer at the controls of a game: its player's next action for the falling piece,
// and what the host's gravity does once the player has nothing more to do for it. Every
// host of a computer's game (the demo game, --autoplay, the trials, the window's
// demonstration) plays by it.

#include <optional>

#include "engine/GameEvent.h"
#include "player/ComputerPlayer.h"

class CGameBoard;

namespace player {

// What the host does once the computer has nothing more to do for its piece.
enum class Gravity {
    Ticks,        // the piece falls a tick at a time (the demo game)
    DropWhenSafe, // a drop while it moves only this piece, else a tick (--autoplay, trials)
    HostTimer,    // nothing: the host's own gravity timer lets it fall (the window)
};

class Pilot {
public:
    explicit Pilot(Gravity gravity, const Controller& controller = {});

    // The next event for the game as it stands: an action event, a drop, or a tick; none
    // while the game does not run, or when the host's timer is to let the piece fall.
    std::optional<engine::GameEvent> Next(const CGameBoard& game);

    const ComputerPlayer& Player() const { return m_player; }

private:
    Gravity m_gravity;
    // It remembers the landing chosen for the falling piece: one pilot per game.
    ComputerPlayer m_player;
};

} // namespace player
