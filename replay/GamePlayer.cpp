#include "replay/GamePlayer.h"

namespace replay {

void GamePlayer::Play(const std::vector<GameEvent>& events, CDC& dc)
{
    const platform::ScopedSoundPlayer installed(m_sounds);
    m_session.Draw(dc);
    for (const GameEvent& event : events) {
        m_session.Handle(event, dc);
    }
}

} // namespace replay
