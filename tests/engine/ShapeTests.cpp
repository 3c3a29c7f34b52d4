// The deal of pieces and the catalogue of the 19 shape codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "engine/BoardPainter.h"
#include "engine/GameBoard.h"
#include "engine/ShapeGenerator.h"

namespace engine_test {
namespace {

// The generator is built without a seed argument, so its values repeat on every run. That lets the
// other tests expect exact codes: 41 % 19 + 1 is 4 and 18467 % 19 + 1 is 19, the first two codes
// dealt.
TEST(ShapeDeal, GeneratorStartsFromOneAndIsNeverSeeded)
{
    engine::ShapeGenerator generator;
    EXPECT_EQ(generator.Next(), 41);
    EXPECT_EQ(generator.Next(), 18467);
    EXPECT_EQ(generator.Next(), 6334);
}

TEST(ShapeDeal, FreshRecordDealsTheFixedSequence)
{
    CGameBoard game;
    // A new record already holds a dealt preview, so the list begins with that code and the loop
    // makes one call fewer than kDeal has entries.
    std::vector<int> dealt{game.m_nNextShape};
    for (std::size_t i = 1; i < kDeal.size(); ++i) {
        game.NextPiece();
        dealt.push_back(game.m_nNextShape);
    }
    EXPECT_EQ(dealt, std::vector<int>(kDeal.begin(), kDeal.end()));
}

// A copy of a record deals on from where the original stands, and its deal is its own.
TEST(ShapeDeal, ACopyDealsWhatTheOriginalWouldAndLeavesItsDealAlone)
{
    CGameBoard game;
    game.NextPiece();
    CGameBoard copy = game;
    // The copy was taken with kDeal[1] as its preview, so its first NextPiece must show kDeal[2].
    for (std::size_t i = 2; i < kDeal.size(); ++i) {
        copy.NextPiece();
        EXPECT_EQ(copy.m_nNextShape, kDeal[i]) << "piece " << i;
    }
    // The copy has by now dealt to the end of kDeal. If the two shared generator state, the
    // original would no longer get kDeal[2] here.
    game.NextPiece();
    EXPECT_EQ(game.m_nNextShape, kDeal[2]);
}

TEST(ShapeDeal, FirstStartFallsWithTheFirstCodeAndPreviewsTheSecond)
{
    CGameBoard game;
    // Row 11 and column 3 differ from the start place, row 2 and column 6, so a deal that reset
    // the anchor would show.
    game.m_nRow = 11;
    game.m_nCol = 3;
    game.NextPiece();
    EXPECT_EQ(game.m_nShape, 4);
    EXPECT_EQ(game.m_nNextShape, 19);
    EXPECT_EQ(game.m_nOffset, Shape(4).offsets);
    // Dealing neither moves the anchor nor resets anything else.
    EXPECT_EQ(game.m_nRow, 11);
    EXPECT_EQ(game.m_nCol, 3);
}

TEST(ShapeDeal, EveryCodeComesUpAndNoneOutsideTheCatalogue)
{
    CGameBoard game;
    std::array<int, 21> seen{};
    for (int i = 0; i < 100000; ++i) {
        const int code = game.RandomShape();
        // These assertions end the test at the first bad code, before it can serve as an index
        // into seen.
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 19);
        ++seen[static_cast<std::size_t>(code)];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[20], 0);
    for (int code = 1; code <= 19; ++code) {
        // About one in nineteen each: 5263 expected.
        EXPECT_GT(seen[static_cast<std::size_t>(code)], 4500) << "code " << code;
        EXPECT_LT(seen[static_cast<std::size_t>(code)], 6000) << "code " << code;
    }
}

TEST(ShapeCatalogue, OffsetsLieBetweenMinusOneAndThreeAndStartInsideTheTopOfTheWell)
{
    CGameBoard game;
    for (int code = 1; code <= 19; ++code) {
        game.m_nShape = code;
        ASSERT_EQ(game.LoadShape(), 1);
        for (int offset : game.m_nOffset) {
            EXPECT_GE(offset, -1) << "code " << code;
            EXPECT_LE(offset, 3) << "code " << code;
        }
        // From the start place every piece stays within rows 1..5 and columns 5..9.
        for (const auto& [row, column] : CellsOf(code, 2, 6)) {
            // The limits follow from the offset range: 2 - 1 to 2 + 3 gives rows 1 to 5, and 6 - 1
            // to 6 + 3 gives columns 5 to 9.
            EXPECT_TRUE(row >= 1 && row <= 5 && column >= 5 && column <= 9)
                << "code " << code << " cell " << row << "," << column;
        }
    }
}

// A piece's cells relative to the top-left corner of its bounding box.
std::set<Cell> Normalised(const std::vector<Cell>& cells)
{
    // The list must not be empty, since front() is read unchecked. Returning a set makes the order
    // of cells irrelevant, but also merges duplicates.
    int top = cells.front().first;
    int left = cells.front().second;
    for (const auto& [row, column] : cells) {
        top = std::min(top, row);
        left = std::min(left, column);
    }
    std::set<Cell> shape;
    for (const auto& [row, column] : cells) {
        shape.insert({row - top, column - left});
    }
    return shape;
}

// Overwrites the record's current shape and offsets. The anchor comes first as (0, 0), followed by
// three row and column pairs relative to it.
std::vector<Cell> LoadedCells(CGameBoard& game, int code)
{
    game.m_nShape = code;
    game.LoadShape();
    const auto& o = game.m_nOffset;
    return {{0, 0}, {o[0], o[1]}, {o[2], o[3]}, {o[4], o[5]}};
}

// Rotating turns the piece a quarter clockwise: what lay to the right of the anchor now
// lies below it.
std::vector<Cell> QuarterTurnClockwise(const std::vector<Cell>& cells)
{
    std::vector<Cell> turned;
    for (const auto& [row, column] : cells) {
        // Rows grow downwards, so (0, 1), right of the anchor, becomes (1, 0), below it, and (1,
        // 0) becomes (0, -1), to its left.
        turned.push_back({column, -row});
    }
    return turned;
}

TEST(ShapeCatalogue, RotatingRunsThroughEachPiecesOrientationsAQuarterTurnAtATime)
{
    // Each piece's codes, in the order in which rotating visits them.
    const std::vector<std::vector<int>> cycles{
        {1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 12, 13, 14}, {15}, {16, 17}, {18, 19}};
    CGameControl control;
    for (const auto& cycle : cycles) {
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            CGameBoard game;
            game.m_nShape = cycle[i];
            game.LoadShape();
            game.m_nRow = 10;
            game.m_nCol = 7;
            game.PlacePiece(game.m_nRow, game.m_nCol);
            control.Rotate(game);
            // The modulo closes the cycle: code 6, at index 3 of four, leads back to code 3, and
            // code 15 leads to itself.
            const int successor = cycle[(i + 1) % cycle.size()];
            EXPECT_EQ(game.m_nShape, successor) << "rotating code " << cycle[i];

            CGameBoard shapes;
            // Both sides are normalised because the turned piece may have its anchor on a
            // different cell. Sharing one record is fine, as each call returns its own list.
            EXPECT_EQ(Normalised(LoadedCells(shapes, successor)),
                Normalised(QuarterTurnClockwise(LoadedCells(shapes, cycle[i]))))
                << "code " << successor << " is not code " << cycle[i] << " turned clockwise";
        }
    }
}

TEST(ShapeCatalogue, RotatingDealsNothing)
{
    CGameBoard game;
    CGameControl control;
    game.NextPiece();
    game.PlacePiece(game.m_nRow, game.m_nCol);
    // Seven turns exceed the longest cycle of four. Had any of them drawn from the generator, the
    // next preview would not be kDeal[2].
    for (int i = 0; i < 7; ++i) {
        control.Rotate(game);
    }
    game.NextPiece();
    EXPECT_EQ(game.m_nNextShape, kDeal[2]);
}

TEST(ShapeCatalogue, EveryPreviewShowsTheOrientationTheCodeTakesInTheWell)
{
    for (int code = 1; code <= 19; ++code) {
        CGameBoard game;
        game.m_nNextShape = code;
        const CBoardPainter painter;
        testing_support::RecordingDC dc;
        painter.DrawNext(dc, game);

        const Events painted = Describe(dc.calls);
        EXPECT_TRUE(SameEvents(painted, Preview(code))) << "code " << code;

        std::vector<Cell> previewCells;
        for (const auto& call : dc.calls) {
            for (int number = 1; number <= 16; ++number) {
                if (call.color == kBlockColour && call.rect == PreviewCellRect(number)) {
                    // Cells are numbered from 1, row by row, in a grid four wide: number 6 gives
                    // row 5 / 4 = 1 and column 5 % 4 = 1.
                    previewCells.push_back({(number - 1) / 4, (number - 1) % 4});
                }
            }
        }
        // Counting first keeps an empty list from reaching Normalised, and catches a block painted
        // twice, which the set would hide.
        ASSERT_EQ(previewCells.size(), 4u) << "code " << code;
        EXPECT_EQ(Normalised(previewCells), Normalised(LoadedCells(game, code)))
            << "the preview of code " << code << " shows another piece or orientation";
    }
}

} // namespace
} // namespace engine_test
