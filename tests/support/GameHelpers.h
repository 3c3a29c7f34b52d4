#pragma once

#include "engine/GameBoard.h"

namespace testing_support {

// How many playfield cells hold a block (the falling piece's four included).
inline int OccupiedCells(const CGameBoard& game)
{
    int count = 0;
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            count += game.m_nWell[row][column];
        }
    }
    return count;
}

} // namespace testing_support
