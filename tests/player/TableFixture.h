#pragma once

// What the player tests share: games set up from a picture of the well, and a game hosted by
// a session as the window hosts one, its events kept as they are handled.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"

namespace player_test {

// A running game whose bottom rows are drawn ('#' a block, anything else empty, one string of
// 15 a row, the last string the bottom row), with a piece of shape `falling` at the start
// and `next` in the preview.
CGameBoard GameWith(std::initializer_list<std::string_view> bottomRows, int falling, int next);

// Puts the falling piece of a running game at another place, shape and all.
void MovePiece(CGameBoard& game, int shape, int row, int column);

// A game as the window hosts it, started, every handled event kept.
class Table {
public:
    Table();

    engine::PlayOutcome Play(const engine::GameEvent& event);
    engine::PlayOutcome Act(engine::Action action) { return Play(engine::ActionEvent(action)); }
    engine::PlayOutcome Tick() { return Play(engine::GameEvent{engine::GameEvent::Kind::Tick}); }

    const CGameBoard& Game() const { return m_game; }
    const std::vector<engine::GameEvent>& Events() const { return m_events; }

private:
    CGameBoard m_game;
    CGameControl m_control;
    engine::GameSession m_session{m_game, m_control};
    platform::NullDC m_dc;
    std::vector<engine::GameEvent> m_events;
    engine::PlayOutcome m_last;
};

} // namespace player_test
