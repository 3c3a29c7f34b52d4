#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/SoundLog.h"

class CGameBoard;

namespace replay {

// The game's state as one line of JSON: run state, score, speed, the piece, the well (rows 1
// to 25, top to bottom, "0"/"1" per column), the sounds asked for so far and the settings.
std::string DumpState(const CGameBoard& game, const std::vector<std::string>& sounds);

// Takes the next piece of a state being written; answers whether it got where it goes.
using StateWriter = std::function<bool(std::string_view)>;
// The same line, with the sounds of a log, handed on in pieces of about 64 KiB, so that a log of
// millions of sounds is never spelt out whole in memory; false as soon as a piece does not get
// there.
bool WriteState(const CGameBoard& game, const SoundLog& sounds, const StateWriter& write);

} // namespace replay
