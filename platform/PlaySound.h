#pragma once

// Asynchronous playback of a WAV file by name. The game asks for sounds through
// PlaySoundA; what actually plays them is the sound player that the program installs
// (a test installs one that records the requests instead).

#include <string_view>

#include "platform/WinTypes.h"

using HMODULE = void*;

inline constexpr win::DWORD SND_ASYNC = 0x0001;
inline constexpr win::DWORD SND_FILENAME = 0x00020000;

// Starts the sound and returns at once. FALSE when no player is installed or it refused.
win::BOOL PlaySoundA(const char* sound, HMODULE module, win::DWORD flags);

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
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

// Installs the player that PlaySoundA forwards to (not owned; nullptr removes it) and
// returns the one it replaces.
SoundPlayer* InstallSoundPlayer(SoundPlayer* player);

// A player that asks PlaySoundA, and so whichever player is installed when a sound comes
// (and hands Prepare and Rest to the one installed then): what the window's game plays
// through.
SoundPlayer& InstalledSoundPlayer();

// Installs a player for the lifetime of a scope and puts the previous one back after.
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer& player) : m_previous(InstallSoundPlayer(&player)) { }
    ~ScopedSoundPlayer() { InstallSoundPlayer(m_previous); }
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

private:
    SoundPlayer* m_previous;
};

} // namespace platform
