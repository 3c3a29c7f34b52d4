#include "player/Pilot.h"

#include "engine/GameBoard.h"

namespace player {

Pilot::Pilot(Gravity gravity, const Controller& controller)
    : m_gravity(gravity), m_player(controller)
{ }

std::optional<engine::GameEvent> Pilot::Next(const CGameBoard& game)
{
    if (game.m_bRunning == 0) {
        return std::nullopt;
    }
    if (const std::optional<engine::Action> action = m_player.NextAction(game)) {
        return engine::ActionEvent(*action);
    }
    switch (m_gravity) {
    case Gravity::Ticks:
        break;
    case Gravity::DropWhenSafe:
        // A drop is five steps and a landing does not stop it: only while the piece has that
        // far to fall does it move nothing but this piece.
        if (DropIsSafe(game)) {
            return engine::ActionEvent(engine::Action::Drop);
        }
        break;
    case Gravity::HostTimer:
        return std::nullopt;
    }
    return engine::GameEvent{engine::GameEvent::Kind::Tick};
}

} // namespace player
