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
//
// The player is also told when sounds may come at any moment: while a game with sound on is
// running, so that it gets ready before the first key (Prepare) and may rest once the game
// pauses, stops or ends or sounds are switched off (Rest). Neither is a sound: a replay's
// log never sees them.
class GameSounds {
public:
    // Not owned; nullptr leaves the game silent. A player that was kept ready is let rest.
    void Connect(platform::SoundPlayer* sink);

    void Play(const CGameSettings& settings, const PlayOutcome& play, bool acted) const;

    // Called after every event with whether the game is running: tells the player Prepare
    // or Rest whenever "running with sound on" changes.
    void Follow(const CGameSettings& settings, bool running);

private:
    // Nothing waits for a sound, and one that cannot be played is the player's business,
    // not the game's.
    void Request(const CString& sound) const;

    platform::SoundPlayer* m_sink = nullptr;
    bool m_ready = false; // the player was told Prepare last
};

} // namespace engine
