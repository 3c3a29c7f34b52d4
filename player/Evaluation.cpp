/*
 * Turns a well into numbers and weighs them into one score. Measure scans the rows once from the
 * top of the stack down, gathering holes, transitions and column heights, then derives wells,
 * bumpiness and stack height from those heights. Rate sums the features times their weights;
 * clears and burnHeight take no part in it.
 */
#include "player/Evaluation.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace player {

namespace {

// The height of a wall, for the wells beside it.
constexpr int kWallHeight = kWellRows;

} // namespace

Features Measure(const Well& well)
{
    Features f;
    std::array<int, kFieldColumns + 2> heights{};
    heights.front() = kWallHeight;
    heights.back() = kWallHeight;

    const int top = well.TopRow();
    // Rows above the stack are empty: two changes each, at the walls.
    f.rowTransitions = 2 * (top - 1);
    RowBits above = 0; // the columns that have a block above the row looked at
    RowBits previous = 0;
    for (int row = top; row <= kFieldRows; ++row) {
        const RowBits bits = well.Row(row) & kFieldBits;
        // Visits just the columns whose first block from the top is in this row, so each height is
        // set once; a column without blocks keeps 0.
        for (RowBits fresh = bits & ~above; fresh != 0; fresh &= fresh - 1) {
            heights[static_cast<std::size_t>(std::countr_zero(fresh))] = HeightOf(row);
        }
        const RowBits holes = ~bits & above & kFieldBits;
        f.holes += CountBlocks(holes);
        f.rowsWithHoles += holes != 0 ? 1 : 0;
        f.rowTransitions += RowTransitions(well.Row(row));
        f.columnTransitions += CountBlocks(bits ^ previous);
        above |= bits;
        previous = bits;
    }
    f.columnTransitions += CountBlocks(~previous & kFieldBits); // the floor is filled

    int deepest = 0;
    int deepestColumn = 0;
    for (int column = 1; column <= kFieldColumns; ++column) {
        const auto c = static_cast<std::size_t>(column);
        f.aggregateHeight += heights[c];
        f.maxHeight = std::max(f.maxHeight, heights[c]);
        // With heights 5, 2, 4 the middle column is 2 deep and adds 1 + 2 = 3. The wall entries
        // let an edge column count as a well against its one neighbour.
        const int depth = std::min(heights[c - 1], heights[c + 1]) - heights[c];
        if (depth > 0) {
            f.wells += depth * (depth + 1) / 2;
            // Among equally deep wells the leftmost is left out and the others still count.
            if (depth > deepest) {
                deepest = depth;
                deepestColumn = column;
            }
        }
    }
    f.wells -= deepest * (deepest + 1) / 2;
    f.openWell = std::min(deepest, kMostRowsAtOnce);
    for (int column = 1; column < kFieldColumns; ++column) {
        // Without a well deepestColumn is 0, which matches no pair, so every step counts.
        if (column != deepestColumn && column + 1 != deepestColumn) {
            const auto c = static_cast<std::size_t>(column);
            f.bumpiness += std::abs(heights[c] - heights[c + 1]);
        }
    }
    // A height of 13 gives 3 * 3 = 9; 10 or less gives 0.
    const int excess = std::max(0, f.maxHeight - kCalmHeight);
    f.highStack = excess * excess;
    return f;
}

double Rate(const Weights& w, const Features& f)
{
    return w.aggregateHeight * f.aggregateHeight + w.maxHeight * f.maxHeight + w.holes * f.holes
        + w.rowsWithHoles * f.rowsWithHoles + w.rowTransitions * f.rowTransitions
        + w.columnTransitions * f.columnTransitions + w.bumpiness * f.bumpiness + w.wells * f.wells
        + w.openWell * f.openWell + w.highStack * f.highStack;
}

} // namespace player
