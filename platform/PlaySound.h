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
};

// Installs the player that PlaySoundA forwards to (not owned; nullptr removes it) and
// returns the one it replaces.
SoundPlayer* InstallSoundPlayer(SoundPlayer* player);

// A player that asks PlaySoundA, and so whichever player is installed when a sound comes:
// what the window's game plays through.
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
