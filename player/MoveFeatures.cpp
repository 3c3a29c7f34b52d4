/*
 * Turns a landing into counts and weighs them. MeasureMove reads the well before the piece lands,
 * since full rows are gone afterwards; MeasureWell scans the well that is left. The placement
 * search rates the two halves separately and adds the results, which works because Rate is a plain
 * weighted sum with no constant term.
 */
#include "player/MoveFeatures.h"

#include <algorithm>
#include <array>
#include <bit>

#include "player/Pieces.h"

namespace player {

MoveFeatures MeasureMove(const Well& before, int code, int row, int column)
{
    const PieceBits& piece = BitsOf(code);
    const int first = row + piece.top;
    const int last = first + piece.height - 1;
    MoveFeatures f;
    f.landingHeight = (HeightOf(first) + HeightOf(last)) / 2.0;
    int rows = 0;
    int cells = 0;
    for (int i = 0; i < piece.height; ++i) {
        const RowBits own = piece.rows[static_cast<std::size_t>(i)] << (column + piece.left);
        if (((before.Row(first + i) | own) & kFieldBits) == kFieldBits) {
            ++rows;
            cells += CountBlocks(own);
        }
    }
    // Two filled rows holding three of the piece's cells give 2 * 3 = 6; without a filled row it
    // is 0.
    f.erodedCells = rows * cells;
    return f;
}

// Most counts are added to what f holds, but deepestWellSum is overwritten, so the well fields
// should start at zero. An empty well skips the loop and keeps two changes per row and one per
// column, at the floor.
void MeasureWell(const Well& after, MoveFeatures& f)
{
    const int top = after.TopRow();
    // Rows above the stack are empty: two changes each, at the walls.
    f.rowTransitions += 2 * (top - 1);
    std::array<int, kFieldColumns + 2> blocksAbove{};
    std::array<int, kFieldColumns + 2> wellRun{};
    RowBits above = 0; // the columns with a block above the row looked at
    RowBits previousBits = 0;
    RowBits previousWells = 0;
    // A well cell needs blocks on both sides, so none lies above `top`; one under a block
    // is a hole instead.
    for (int row = top; row <= kFieldRows; ++row) {
        const RowBits whole = after.Row(row);
        const RowBits bits = whole & kFieldBits;
        const RowBits holes = ~bits & above & kFieldBits;
        f.holes += CountBlocks(holes);
        f.rowsWithHoles += holes != 0 ? 1 : 0;
        for (RowBits h = holes; h != 0; h &= h - 1) {
            f.holeDepth += blocksAbove[static_cast<std::size_t>(std::countr_zero(h))];
        }
        for (RowBits b = bits; b != 0; b &= b - 1) {
            ++blocksAbove[static_cast<std::size_t>(std::countr_zero(b))];
        }
        // The wall bits in `whole` act as filled neighbours for columns 1 and 15, so the masking
        // to the playfield comes last.
        const RowBits wells = ~whole & whole << 1 & whole >> 1 & ~above & kFieldBits;
        // A column whose run stopped at the row above starts again from zero, so separate runs are
        // not joined.
        for (RowBits ended = previousWells & ~wells & kFieldBits; ended != 0; ended &= ended - 1) {
            wellRun[static_cast<std::size_t>(std::countr_zero(ended))] = 0;
        }
        for (RowBits w = wells; w != 0; w &= w - 1) {
            const auto c = static_cast<std::size_t>(std::countr_zero(w));
            // A run three deep adds 1, then 2, then 3: six in all.
            f.cumulativeWells += ++wellRun[c];
            f.deepestWell = std::max(f.deepestWell, wellRun[c]);
        }
        f.rowTransitions += RowTransitions(whole);
        f.columnTransitions += CountBlocks(bits ^ previousBits);
        above |= bits;
        previousBits = bits;
        previousWells = wells;
    }
    f.columnTransitions += CountBlocks(~previousBits & kFieldBits); // the floor is filled
    f.deepestWellSum = f.deepestWell * (f.deepestWell + 1) / 2;
}

double Rate(const LinearWeights& w, const MoveFeatures& f)
{
    return w.landingHeight * f.landingHeight + w.erodedCells * f.erodedCells
        + w.rowTransitions * f.rowTransitions + w.columnTransitions * f.columnTransitions
        + w.holes * f.holes + w.cumulativeWells * f.cumulativeWells + w.holeDepth * f.holeDepth
        + w.rowsWithHoles * f.rowsWithHoles + w.deepestWell * f.deepestWell
        + w.deepestWellSum * f.deepestWellSum;
}

} // namespace player
