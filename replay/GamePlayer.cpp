/*
 * Feeds a stream's events to the game session until the stream ends, fails or goes over the play
 * limit. Both Play calls share one loop, and a failure is recorded in the stream's own error.
 */
#include "replay/GamePlayer.h"

#include <string>

namespace replay {

namespace {

ParseError TooManyPlays(std::uint64_t most, int line)
{
    ParseError error;
    error.line = line;
    error.kind = ParseError::Kind::TooManyPlays;
    error.limit = most;
    error.message = "the script plays more than " + std::to_string(most)
        + " ticks, key presses and actions while a game runs: no game comes near that many";
    return error;
}

} // namespace

GamePlayer::GamePlayer(SoundKeeping sounds, std::optional<std::uint64_t> mostPlays)
    : m_mostPlays(mostPlays)
{
    // A replay plays no sound: the game's sounds go to the log, when one is kept, or nowhere.
    if (sounds == SoundKeeping::Kept) {
        // The log must exist before its address is taken.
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
        // Checked after the event is handled, so the one that goes over has already reached the
        // session: with a limit of 10, a total of 10 goes on and 11 stops.
        if (m_mostPlays && m_session.Plays() > *m_mostPlays) {
            events.Refuse(TooManyPlays(*m_mostPlays, event->line));
            break;
        }
    }
    return !events.Error();
}

} // namespace replay
