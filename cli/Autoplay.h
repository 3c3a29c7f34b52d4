#pragma once

#include <QString>

#include <cstdint>

namespace cli {

struct AutoplayOptions {
    std::uint64_t pieces = 0; // play until this many have landed, or the game ends
    QString record;           // empty: none
    QString screenshot;       // empty: none
    bool dumpState = false;   // the state as JSON on standard output, after the summary
};

// Lets the computer play a game from a fresh start with no window, dropping its piece while a
// drop moves only that piece, through the game's own
// session as a replay plays a script, until the pieces asked for have landed or the game
// ends; prints pieces landed, rows cleared, score, speed and whether the game ended, then
// writes what the options ask for. Every event is written to the recording as it happens,
// so the recording replays to the same game. Answers the exit status.
int RunAutoplay(const AutoplayOptions& options);

} // namespace cli
