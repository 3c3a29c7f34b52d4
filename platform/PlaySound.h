#pragma once

// Asynchronous playback of a WAV file by name. The game asks its sound player for each
// sound; the program makes one player and hands it to whoever plays (a test hands in one
// that records the requests instead).

#include <string_view>

#include "platform/WinTypes.h"

inline constexpr win::DWORD SND_ASYNC = 0x0001;
inline constexpr win::DWORD SND_FILENAME = 0x00020000;

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound and returns at once; false when it knew nothing could be heard.
    virtual bool Play(std::string_view sound, win::DWORD flags) = 0;

    // Sounds may be asked for at any moment from now on (a game with sound on began or
    // resumed): get ready to start one at once, loading what playing needs and opening the
    // audio device now, and keep it open until Rest. Returns at once; what it starts goes on
    // on a thread of the player's own. A player that needs no getting ready does nothing.
    virtual void Prepare() { }
    // No sound is expected soon (the game paused, stopped or ended, or sounds were switched
    // off): what Prepare kept ready may go once all is quiet. Nothing by default.
    virtual void Rest() { }
};

} // namespace platform
