#pragma once

// How good a well is to play on: features of its shape that strong placement players go by,
// weighed and summed. Higher is better.

#include <array>
#include <string_view>

#include "player/Well.h"

namespace player {

// The most rows one landing can fill.
inline constexpr int kMostRowsAtOnce = 4;
// Stacks taller than this are weighed by how far they reach above it, squared: the rows
// above are the ones a slide to the side and the next deal pass through.
inline constexpr int kCalmHeight = 10;

struct Features {
    int aggregateHeight = 0; // column heights added up
    int maxHeight = 0;
    int holes = 0;         // empty cells with a block somewhere above them
    int rowsWithHoles = 0; // rows that have at least one hole
    // Changes between empty and filled along each row (walls count as filled) and down each
    // column (the floor counts as filled).
    int rowTransitions = 0;
    int columnTransitions = 0;
    // Height steps between neighbouring columns, leaving out the deepest well.
    int bumpiness = 0;
    // Wells, each counted 1 + 2 + ... + depth, leaving out the deepest one.
    int wells = 0;
    // The deepest well, up to the four rows a standing straight piece fills.
    int openWell = 0;
    // (maxHeight - kCalmHeight) squared, for stacks above the calm height.
    int highStack = 0;
};

// What the player weighs a well by. The clears are for each landing on the way to the well
// that fills that many rows.
//
// Waiting for four rows at once pays only while the stack has room to grow until a straight
// piece comes. Once the landed stack stands `burnHeight` rows or more, the player stops
// playing by these weights and plays for survival alone (see Controller).
struct Weights {
    double aggregateHeight = 0;
    double maxHeight = 0;
    double holes = 0;
    double rowsWithHoles = 0;
    double rowTransitions = 0;
    double columnTransitions = 0;
    double bumpiness = 0;
    double wells = 0;
    double openWell = 0;
    double highStack = 0;
    std::array<double, kMostRowsAtOnce> clears{}; // one, two, three, four rows
    double burnHeight = kFieldRows + 1;

    friend bool operator==(const Weights&, const Weights&) = default;
};

// The weights one by one, by name, in the order they are written: what the tuner varies and
// prints.
inline constexpr std::size_t kWeightCount = 15;
struct WeightField {
    std::string_view name;
    double& (*get)(Weights&);
};
inline constexpr std::array<WeightField, kWeightCount> kWeightFields{{
    {"aggregateHeight", [](Weights& w) -> double& { return w.aggregateHeight; }},
    {"maxHeight", [](Weights& w) -> double& { return w.maxHeight; }},
    {"holes", [](Weights& w) -> double& { return w.holes; }},
    {"rowsWithHoles", [](Weights& w) -> double& { return w.rowsWithHoles; }},
    {"rowTransitions", [](Weights& w) -> double& { return w.rowTransitions; }},
    {"columnTransitions", [](Weights& w) -> double& { return w.columnTransitions; }},
    {"bumpiness", [](Weights& w) -> double& { return w.bumpiness; }},
    {"wells", [](Weights& w) -> double& { return w.wells; }},
    {"openWell", [](Weights& w) -> double& { return w.openWell; }},
    {"highStack", [](Weights& w) -> double& { return w.highStack; }},
    {"clears[0]", [](Weights& w) -> double& { return w.clears[0]; }},
    {"clears[1]", [](Weights& w) -> double& { return w.clears[1]; }},
    {"clears[2]", [](Weights& w) -> double& { return w.clears[2]; }},
    {"clears[3]", [](Weights& w) -> double& { return w.clears[3]; }},
    {"burnHeight", [](Weights& w) -> double& { return w.burnHeight; }},
}};

Features Measure(const Well& well);

double Rate(const Weights& weights, const Features& features);

// What a landing that fills `rows` rows is worth; nothing for none.
inline double RateClear(const Weights& weights, int rows)
{
    return rows == 0 ? 0.0 : weights.clears[static_cast<std::size_t>(rows - 1)];
}

} // namespace player
