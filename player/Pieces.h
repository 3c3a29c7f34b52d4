#pragma once

// The 19 shape codes as bit patterns the placement search can test against a well a word a
// row: each code's rows from its top down, as column bits counted from its leftmost cell.

#include <array>
#include <cstdint>

#include "engine/ShapeCatalogue.h"

namespace player {

struct PieceBits {
    // Where the pattern starts, relative to the anchor: the top row (-1 or 0) and the
    // leftmost column (-1 or 0).
    int top = 0;
    int left = 0;
    int height = 0;
    // Row i of the pattern, bit k for column left + k.
    std::array<std::uint32_t, 4> rows{};
    // The code a quarter turn clockwise.
    int successor = 0;
};

namespace detail {

constexpr PieceBits BitsOf(const engine::ShapeEntry& entry)
{
    const auto& o = entry.offsets;
    const std::array<int, 4> rows{0, o[0], o[2], o[4]};
    const std::array<int, 4> columns{0, o[1], o[3], o[5]};
    PieceBits bits;
    bits.successor = entry.successor;
    int bottom = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits.top = rows[i] < bits.top ? rows[i] : bits.top;
        bits.left = columns[i] < bits.left ? columns[i] : bits.left;
        bottom = rows[i] > bottom ? rows[i] : bottom;
    }
    bits.height = bottom - bits.top + 1;
    for (std::size_t i = 0; i < 4; ++i) {
        bits.rows[static_cast<std::size_t>(rows[i] - bits.top)] |= std::uint32_t{1}
            << (columns[i] - bits.left);
    }
    return bits;
}

} // namespace detail

// Indexed by shape code; entry 0 is no piece.
inline constexpr std::array<PieceBits, engine::kLastShape + 1> kPieceBits = [] {
    std::array<PieceBits, engine::kLastShape + 1> table{};
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        table[static_cast<std::size_t>(code)] = detail::BitsOf(*engine::FindShape(code));
    }
    return table;
}();

constexpr const PieceBits& BitsOf(int code) { return kPieceBits[static_cast<std::size_t>(code)]; }

// Every pattern has four cells.
static_assert([] {
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        int cells = 0;
        for (const std::uint32_t row : BitsOf(code).rows) {
            for (std::uint32_t bits = row; bits != 0; bits &= bits - 1) {
                ++cells;
            }
        }
        if (cells != 4) {
            return false;
        }
    }
    return true;
}());

} // namespace player
