#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/CDC.h"
#include "replay/EventStream.h"
#include "replay/GameScript.h"
#include "replay/SoundLog.h"

namespace replay {

// The most ticks, key presses and actions a script may play while its games run. The
// computer's game of 100,000 pieces (--autoplay) plays about 1.1 million, a person's game of
// hours far fewer; only a script that asks for blocked moves by the million gets past it,
// and is refused at the line where it does. Ticks, keys and actions while no game runs, and
// keys bound to nothing, play nothing, cost next to nothing and do not count.
inline constexpr std::uint64_t kMostPlays = 15'000'000;

// A game played from its events with no window: a fresh game record, run through the same
// session as the window's, on whatever drawing context the caller gives (a surface image
// for a picture, a platform::NullDC when only the state matters). No timer fires in between and no
// sound plays; the sounds asked for are written down only when asked to, since only a state
// dump reads them.
class GamePlayer {
public:
    enum class SoundKeeping { None, Kept };
    // Told of each event just before it is played, with its place among the events (0 for
    // the first).
    using EventHook = std::function<void(const GameEvent& event, std::size_t index)>;

    // Scripts are held to `mostPlays` (none: no limit, for a game played as it is decided).
    explicit GamePlayer(SoundKeeping sounds = SoundKeeping::None,
        std::optional<std::uint64_t> mostPlays = kMostPlays);
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // The board as a freshly shown window paints it, then every event in order.
    void Play(const std::vector<GameEvent>& events, CDC& dc);
    // The same, each event played as the stream gives it; false when the stream stopped at
    // a line that is wrong or cannot be read, or at the event that played past the most
    // plays (its Error() says which): what came before that line has been played.
    bool Play(EventStream& events, CDC& dc, const EventHook& hook = {});

    engine::GameSession& Session() { return m_session; }
    const CGameBoard& Game() const { return m_game; }
    // What was asked for, or nullptr when the sounds are not kept.
    const SoundLog* Sounds() const { return m_sounds ? &*m_sounds : nullptr; }

private:
    CGameBoard m_game;
    CGameControl m_control;
    engine::GameSession m_session{m_game, m_control};
    std::optional<SoundLog> m_sounds;
    std::optional<std::uint64_t> m_mostPlays;
};

} // namespace replay
