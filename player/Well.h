#pragma once

// The well as the placement search sees it: the landed blocks, a word a row with bit c for
// column c. The walls are blocks too, as in the game record, so a piece pattern shifted to
// any place the rules can put its anchor stays inside the word and needs no bounds checks.

#include <array>
#include <cstdint>

#include "engine/GameBoard.h"

namespace player {

using RowBits = std::uint32_t;

// Columns 1..15.
inline constexpr RowBits kFieldBits = ((RowBits{1} << kFieldColumns) - 1) << 1;
// A row of nothing but wall, and the walls of a playfield row.
inline constexpr RowBits kSolidRow = (RowBits{1} << kWellColumns) - 1;
inline constexpr RowBits kSideWalls = kSolidRow & ~kFieldBits;
// The height of a column whose top block sits in playfield row `row`.
constexpr int HeightOf(int row) { return kFieldRows + 1 - row; }

// The blocks in a row, counted within the word. For the plain x86-64 the build targets,
// std::popcount is a library call, and those calls cost the search more than all it does.
constexpr int CountBlocks(RowBits bits)
{
    bits = bits - ((bits >> 1) & 0x55555555U);
    bits = (bits & 0x33333333U) + ((bits >> 2) & 0x33333333U);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0FU;
    return static_cast<int>((bits * 0x01010101U) >> 24);
}
static_assert(
    CountBlocks(0) == 0 && CountBlocks(kSolidRow) == kWellColumns && CountBlocks(0x80000001U) == 2);

// Changes between empty and filled along a row, the walls (columns 0 and 16) counting as
// filled.
constexpr int RowTransitions(RowBits row)
{
    constexpr RowBits kSpan = (RowBits{1} << (kFieldColumns + 2)) - 1; // columns 0..16
    const RowBits bits = row & kSpan;
    return CountBlocks((bits ^ (bits >> 1)) & (kSpan >> 1));
}
static_assert(RowTransitions(kSolidRow) == 0 && RowTransitions(kSideWalls) == 2);

class Well {
public:
    // An empty playfield.
    Well();
    // The landed blocks of a game: its well without the falling piece.
    static Well Landed(const CGameBoard& game);

    bool Filled(int row, int column) const { return (m_rows[Index(row)] >> column & 1U) != 0; }
    void Fill(int row, int column)
    {
        m_rows[Index(row)] |= RowBits{1} << column;
        m_top = row < m_top ? row : m_top;
    }
    RowBits Row(int row) const { return m_rows[Index(row)]; }

    // Whether a piece of shape `code` with its anchor at (row, column) overlaps no block.
    bool Fits(int code, int row, int column) const;
    // The row its anchor comes to rest at when it falls straight down from `row`.
    int LandingRow(int code, int row, int column) const;
    // Puts the piece in and removes the rows it fills, as a landing does; answers how many.
    int Land(int code, int row, int column);

    // The highest row that holds a block, or kFieldRows + 1 for an empty well.
    int TopRow() const { return m_top; }

    friend bool operator==(const Well&, const Well&) = default;

private:
    // Moves the top row down past empty rows.
    void SkipEmptyRows();

    static constexpr std::size_t Index(int row) { return static_cast<std::size_t>(row); }

    std::array<RowBits, kWellRows> m_rows{};
    int m_top = kFieldRows + 1;
};

} // namespace player
