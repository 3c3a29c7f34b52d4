#pragma once

// The features the published linear placement players rate a landing by: two of the move
// itself (how high the piece lands, how many of its own cells go with the rows it fills) and
// the rest of the well it leaves, after its full rows are gone. Each player is a set of
// weights over them; the sum is the landing's worth, higher being better.

#include "player/Well.h"

namespace player {

struct MoveFeatures {
    // The height of the middle of the piece where it lands: the mean of the heights of its
    // lowest and its highest cell, the bottom row being height 1.
    double landingHeight = 0;
    // Rows the landing fills times the piece's own cells in those rows.
    int erodedCells = 0;
    // Changes between empty and filled along every row (walls filled) and down every column
    // (the floor filled).
    int rowTransitions = 0;
    int columnTransitions = 0;
    int holes = 0; // empty cells with a block somewhere above them
    // Well cells are empty cells with both neighbours filled (walls count); a run of n of
    // them down a column counts 1 + 2 + ... + n.
    int cumulativeWells = 0;
    // For each hole, the blocks above it in its column.
    int holeDepth = 0;
    int rowsWithHoles = 0;
    // The longest run of well cells, and its share of cumulativeWells.
    int deepestWell = 0;
    int deepestWellSum = 0;
};

struct LinearWeights {
    double landingHeight = 0;
    double erodedCells = 0;
    double rowTransitions = 0;
    double columnTransitions = 0;
    double holes = 0;
    double cumulativeWells = 0;
    double holeDepth = 0;
    double rowsWithHoles = 0;
    double deepestWell = 0;
    double deepestWellSum = 0;
};

// Dellacherie's hand-set player: six features.
inline constexpr LinearWeights kDellacherieWeights{.landingHeight = -1,
    .erodedCells = 1,
    .rowTransitions = -1,
    .columnTransitions = -1,
    .holes = -4,
    .cumulativeWells = -1};

// Thiery and Scherrer's building controller (BCTS): Dellacherie's features and two more, the
// weights their cross-entropy search found.
inline constexpr LinearWeights kBctsWeights{.landingHeight = -12.63,
    .erodedCells = 6.60,
    .rowTransitions = -9.22,
    .columnTransitions = -19.77,
    .holes = -13.08,
    .cumulativeWells = -10.49,
    .holeDepth = -1.61,
    .rowsWithHoles = -24.04};

// The move features of piece `code` landing with its anchor at (row, column) on `before`.
MoveFeatures MeasureMove(const Well& before, int code, int row, int column);
// Adds the features of the well the landing left.
void MeasureWell(const Well& after, MoveFeatures& features);

double Rate(const LinearWeights& weights, const MoveFeatures& features);

} // namespace player
