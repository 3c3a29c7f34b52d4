#include "replay/GamePlayer.h"

namespace replay {

GamePlayer::GamePlayer(SoundKeeping sounds)
{
    // A replay plays no sound: the game's sounds go to the log, when one is kept, or nowhere.
    if (sounds == SoundKeeping::Kept) {
        m_sounds.emplace();
        m_session.ConnectSounds(&*m_sounds);
    }
}

void GamePlayer::Play(const std::vector<GameEvent>& events, CDC& dc)
{
    EventList list(events);
    Play(list, dc);
}

bool GamePlayer::Play(EventStream& events, CDC& dc, const EventHook& hook)
{
    m_session.Draw(dc);
    std::size_t index = 0;
    while (const std::optional<GameEvent> event = events.Next()) {
        if (hook) {
            hook(*event, index);
        }
        ++index;
        m_session.Handle(*event, dc);
    }
    return !events.Error();
}

} // namespace replay
