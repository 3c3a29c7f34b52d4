#pragma once

// The 19 shape codes: one orientation each of the seven four-cell pieces.

#include <array>

namespace engine {

struct ShapeEntry {
    // The three cells besides the anchor, as (row, column) offsets. Their order is the
    // order in which a piece is painted and erased, anchor first.
    std::array<int, 6> offsets;
    // The code a quarter turn clockwise about the anchor.
    int successor;
    // The piece's cells in the 4 x 4 preview grid, numbered 1..16 row by row, in the
    // order they are painted.
    std::array<int, 4> preview;
};

inline constexpr int kFirstShape = 1;
inline constexpr int kLastShape = 19;

inline constexpr std::array<ShapeEntry, 19> kShapeCatalogue{{
    {{0, 1, 0, 2, 0, 3}, 2, {5, 6, 7, 8}},     //  1 straight, lying
    {{1, 0, 2, 0, 3, 0}, 1, {2, 6, 10, 14}},   //  2 straight, standing
    {{1, 0, 1, 1, 1, 2}, 4, {6, 10, 11, 12}},  //  3 J
    {{0, 1, 1, 0, 2, 0}, 5, {6, 7, 10, 14}},   //  4 J
    {{0, 1, 0, 2, 1, 2}, 6, {5, 6, 7, 11}},    //  5 J
    {{1, 0, 2, 0, 2, -1}, 3, {3, 7, 11, 10}},  //  6 J
    {{0, 1, 0, 2, -1, 2}, 8, {9, 10, 11, 7}},  //  7 L
    {{1, 0, 2, 0, 2, 1}, 9, {2, 6, 10, 11}},   //  8 L
    {{0, 1, 0, 2, 1, 0}, 10, {6, 7, 8, 10}},   //  9 L
    {{0, 1, 1, 1, 2, 1}, 7, {6, 7, 11, 15}},   // 10 L
    {{1, 0, 1, 1, 1, -1}, 12, {6, 9, 10, 11}}, // 11 T
    {{1, 0, 1, 1, 2, 0}, 13, {2, 6, 10, 7}},   // 12 T
    {{0, 1, 0, 2, 1, 1}, 14, {5, 6, 7, 10}},   // 13 T
    {{1, 0, 2, 0, 1, -1}, 11, {3, 7, 11, 6}},  // 14 T
    {{0, 1, 1, 0, 1, 1}, 15, {6, 7, 10, 11}},  // 15 square
    {{1, 0, 1, 1, 2, 1}, 17, {6, 10, 11, 15}}, // 16 S, standing
    {{0, 1, 1, -1, 1, 0}, 16, {6, 7, 9, 10}},  // 17 S, lying
    {{1, 0, 0, 1, -1, 1}, 19, {3, 7, 6, 10}},  // 18 Z, standing
    {{0, 1, 1, 2, 1, 1}, 18, {5, 6, 10, 11}},  // 19 Z, lying
}};

// The catalogue entry of a code, or nullptr for a code outside 1..19.
constexpr const ShapeEntry* FindShape(int code)
{
    if (code < kFirstShape || code > kLastShape) {
        return nullptr;
    }
    return &kShapeCatalogue[static_cast<std::size_t>(code - kFirstShape)];
}

} // namespace engine
