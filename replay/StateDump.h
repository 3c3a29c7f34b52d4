#pragma once

#include <string>
#include <vector>

class CGameBoard;

namespace replay {

// The game's state as one line of JSON: run state, score, speed, the piece, the well (rows 1
// to 25, top to bottom, "0"/"1" per column), the sounds asked for so far and the settings.
std::string DumpState(const CGameBoard& game, const std::vector<std::string>& sounds);

} // namespace replay
