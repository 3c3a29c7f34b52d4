#pragma once

#include <string>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/CDC.h"
#include "replay/GameScript.h"
#include "replay/SoundLog.h"

namespace replay {

// A game played from its events with no window: a fresh game record, run through the same
// session as the window's, on whatever drawing context the caller gives (a surface image
// for a picture, a NullDC when only the state matters). No timer fires in between and no
// sound plays; the sounds asked for are written down.
class GamePlayer {
public:
    GamePlayer() = default;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // The board as a freshly shown window paints it, then every event in order.
    void Play(const std::vector<GameEvent>& events, CDC& dc);

    CGameSession& Session() { return m_session; }
    const CGameBoard& Game() const { return m_game; }
    const std::vector<std::string>& Sounds() const { return m_sounds.Names(); }

private:
    CGameBoard m_game;
    CGameControl m_control;
    CGameSession m_session{m_game, m_control};
    SoundLog m_sounds;
};

} // namespace replay
