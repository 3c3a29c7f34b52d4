#include "replay/GamePlayer.h"

namespace replay {

GamePlayer::GamePlayer(SoundKeeping sounds)
{
    if (sounds == SoundKeeping::Kept) {
        m_sounds.emplace();
    }
}

platform::SoundPlayer& GamePlayer::Player()
{
    return m_sounds ? static_cast<platform::SoundPlayer&>(*m_sounds) : m_silence;
}

void GamePlayer::Play(const std::vector<GameEvent>& events, CDC& dc)
{
    EventList list(events);
    Play(list, dc);
}

bool GamePlayer::Play(EventStream& events, CDC& dc, const EventHook& hook)
{
    const platform::ScopedSoundPlayer installed(Player());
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
