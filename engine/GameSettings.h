#pragma once

#include "platform/CString.h"
#include "platform/PlaySound.h"
#include "platform/WinTypes.h"

// What the player can set: start speed, the four keys, block colour and sounds. It lives in
// memory only. The game record fills in the defaults when it is built.
class CGameSettings {
public:
    int m_nStartSpeed = 0;
    int m_nKeyDown = 0;
    int m_nKeyLeft = 0;
    int m_nKeyRight = 0;
    int m_nKeyRotate = 0;
    win::COLORREF m_crBlock = 0;
    int m_bSound = 0;
    CString m_strOperWav;
    CString m_strAddWav;
    CString m_strPassWav;
    CString m_strOverWav;
};

namespace engine {

// Where a game's sounds go: the window gives its game the program's player, a replay that
// writes them down its log. A game with none asks for no sound at all, and a copy of a game
// (made to look ahead, or to simulate) never takes the original's: it stays silent.
class SoundOutlet {
public:
    SoundOutlet() = default;
    SoundOutlet(const SoundOutlet&) noexcept { }
    // A game given another's state keeps its own outlet.
    SoundOutlet& operator=(const SoundOutlet&) noexcept { return *this; }
    ~SoundOutlet() = default;

    // Not owned; nullptr leaves the game silent.
    void Connect(platform::SoundPlayer* sink) { m_sink = sink; }
    platform::SoundPlayer* Sink() const { return m_sink; }

    // Asks for a sound, unless the player has switched sounds off or nothing listens. Nothing
    // waits for it, and a sound that cannot be played is the player's business, not the
    // game's.
    void Request(const CGameSettings& settings, const CString& sound) const;

private:
    platform::SoundPlayer* m_sink = nullptr;
};

} // namespace engine
