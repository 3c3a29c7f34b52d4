#include <gtest/gtest.h>

#include <vector>

#include "GameBoard.h"

namespace {

TEST(ShapeDeal, FreshRecordDealsTheFixedSequence)
{
    CGameBoard game;
    std::vector<int> dealt{game.m_nNextShape};
    for (int i = 1; i < 20; ++i) {
        game.NextPiece();
        dealt.push_back(game.m_nNextShape);
    }
    EXPECT_EQ(dealt,
        (std::vector<int>{4, 19, 8, 15, 18, 12, 3, 4, 2, 12, 6, 7, 7, 13, 6, 17, 13, 11, 2, 3}));
}

} // namespace
