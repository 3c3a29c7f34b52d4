#pragma once

// The computer player's weights, as the tuner printed them (seed 20240611):
//
//   zaptile3-tune-player --jobs 2
//
// its standard output written here, its log to tools/player-weights/tune-log.txt.

#include "player/Evaluation.h"

namespace player {

inline constexpr Weights kTunedWeights{
    .aggregateHeight = -0.0777,
    .maxHeight = 0.2055,
    .holes = -8.7427,
    .rowsWithHoles = -7.4667,
    .rowTransitions = -1.9134,
    .columnTransitions = -5.7517,
    .bumpiness = -1.4177,
    .wells = -1.9622,
    .openWell = 3.8830,
    .highStack = -2.2119,
    .clears = {-16.0581, -29.3671, 7.6451, 34.0469},
    .burnHeight = 12.6860,
    .burnRow = 17.4028,
};

} // namespace player
