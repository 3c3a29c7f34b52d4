#pragma once

// What a computer player plays by: how it rates a landing, and how far it looks ahead.

#include "player/Evaluation.h"
#include "player/MoveFeatures.h"
#include "player/TunedWeights.h"

namespace player {

// With the preview looked at, it is looked at after this many of the falling piece's best
// landings on their own: a landing far down that list is almost never the best of a pair,
// and the pairs are most of the search's cost.
inline constexpr int kLookAheadBreadth = 6;

// Survival on a tall stack: the BCTS weights, but the deepest well counts a row of its depth
// as much as a row with a hole, instead of 1 + 2 + ... + depth. Our player keeps one column
// open for straight pieces; BCTS, which never lets a deep well grow, would rather cover
// such a column than keep it, and the rows under the cover are then lost.
inline constexpr LinearWeights kSurvivalWeights = [] {
    LinearWeights weights = kBctsWeights;
    weights.deepestWellSum = -kBctsWeights.cumulativeWells;
    weights.deepestWell = kBctsWeights.rowsWithHoles;
    return weights;
}();

struct Controller {
    enum class Rating {
        Tuned,  // this game's own player: player::Weights, clears and the well's shape
        Linear, // a published player: LinearWeights over MoveFeatures
    };

    Rating rating = Rating::Tuned;
    Weights tuned = kTunedWeights;
    // The Linear rating's weights.
    LinearWeights linear = kBctsWeights;
    // What the Tuned rating plays by once the stack stands tuned.burnHeight rows or more:
    // then only survival counts.
    LinearWeights survival = kSurvivalWeights;
    // 1: the falling piece alone; 2: the falling piece and the preview.
    int lookAhead = 2;
    // How many of the falling piece's landings the preview is tried after.
    int breadth = kLookAheadBreadth;

    Controller() = default;
    // This game's player with other weights.
    Controller(const Weights& weights) : tuned(weights) { }

    static constexpr Controller Published(const LinearWeights& weights, int lookAhead)
    {
        Controller controller;
        controller.rating = Rating::Linear;
        controller.linear = weights;
        controller.lookAhead = lookAhead;
        return controller;
    }
};

} // namespace player
