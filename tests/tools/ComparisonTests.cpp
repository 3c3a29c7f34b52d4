// The comparison's games start where the deal is hardest: a little before its longest runs
// without a straight piece, counted in the pieces the game itself is dealt.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "player/Trial.h"
#include "tools/Comparison.h"

namespace {

constexpr int kStraightLying = 1;
constexpr int kStraightStanding = 2;

bool Straight(int code) { return code == kStraightLying || code == kStraightStanding; }

// The longest run without a straight piece in `codes`: where it begins and how long it is.
std::pair<int, int> LongestRun(const std::vector<int>& codes)
{
    std::pair<int, int> longest{0, 0};
    int begin = 0;
    for (int i = 0; i <= static_cast<int>(codes.size()); ++i) {
        if (i == static_cast<int>(codes.size()) || Straight(codes[static_cast<std::size_t>(i)])) {
            if (i - begin > longest.second) {
                longest = {begin, i - begin};
            }
            begin = i + 1;
        }
    }
    return longest;
}

TEST(ComparisonStarts, EachGameMeetsOneOfTheLongestRunsWithoutAStraightPiece)
{
    constexpr int kSpan = 200'000;
    // The runs in the span as a game from a fresh start is dealt them: the falling piece,
    // the preview, then a piece a landing.
    std::vector<int> dealt;
    CGameBoard fresh = player::StartedGame();
    dealt.push_back(fresh.m_nShape);
    dealt.push_back(fresh.m_nNextShape);
    while (static_cast<int>(dealt.size()) < kSpan) {
        dealt.push_back(fresh.RandomShape());
    }
    const int longest = LongestRun(dealt).second;
    ASSERT_GT(longest, 50);

    const std::vector<int> starts = tune::ComparisonStarts(kSpan, 1);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0);
    // The game that starts there meets the longest run after 300 pieces of its own deal and
    // its first piece, which every game is dealt from the very start of the deal.
    CGameBoard game = player::StartedGame(starts[1]);
    std::vector<int> its{game.m_nShape, game.m_nNextShape};
    while (its.size() < 1000) {
        its.push_back(game.RandomShape());
    }
    const auto [begin, length] = LongestRun(its);
    EXPECT_EQ(length, longest);
    EXPECT_EQ(begin, 1 + 300);
}

} // namespace
