#pragma once

// The computer player's weights, as the tuner printed them (seed 20240611):
//
//   zaptile3-tune-player --jobs 2
//
// its standard output written here, its log to tools/player-weights/tune-log.txt. Since then
// burnHeight is set by hand, 11 rows where the tuner found 12.686: from there the player
// plays for survival alone (kSurvivalWeights), and from 11 rows it lives through the longest
// runs without a straight piece in ten million pieces with its stack at most 15 rows tall
// (tools/player-weights/README.md). The tuned burnRow went with the clear-at-any-price play
// that survival replaced.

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
    .burnHeight = 11,
};

} // namespace player
