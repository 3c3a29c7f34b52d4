#pragma once

#include "engine/GameOutcome.h"
#include "engine/GameSettings.h"
#include "platform/PlaySound.h"

namespace engine {

// The sounds of a game: what the play rules report, turned into the four sound files the
// settings name. A row removed sounds once per row, a raised speed and a piece that does not
// fit once each, in the order they happened; an action sounds after all that, whether or not
// the piece could move. The window connects its game to the program's player, a replay that
// keeps its sounds to its log; a game with nothing connected asks for no sound at all.
class GameSounds {
public:
    // Not owned; nullptr leaves the game silent.
    void Connect(platform::SoundPlayer* sink) { m_sink = sink; }

    void Play(const CGameSettings& settings, const PlayOutcome& play, bool acted) const;

private:
    // Nothing waits for a sound, and one that cannot be played is the player's business,
    // not the game's.
    void Request(const CString& sound) const;

    platform::SoundPlayer* m_sink = nullptr;
};

} // namespace engine
