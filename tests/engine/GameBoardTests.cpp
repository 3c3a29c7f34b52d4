// The game record: its defaults, a fresh well, loading shapes, testing places, removing full
// rows and the falling piece as it reports it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace engine_test {
namespace {

// Checks the record by writing its public fields directly, or by drawing a well with Fill and Put,
// then calling one rule and comparing the grid, the counts and the answer with what the picture
// implies. Walls and blocks are both stored as 1, so this predicate gives the tests their own idea
// of where the border lies, apart from the code under test. Each test starts from a new game, and
// the ones that loop over cases on one game call Reset between them.
bool IsWall(int row, int column) { return row == 0 || row >= 26 || column == 0 || column >= 16; }

// Every cell of the grid holds 1 if it is a wall and 0 if it is in the playfield.
::testing::AssertionResult IsEmptyWalledWell(const CGameBoard& game)
{
    int freeCells = 0;
    for (int row = 0; row < kWellRows; ++row) {
        for (int column = 0; column < kWellColumns; ++column) {
            const int expected = IsWall(row, column) ? 1 : 0;
            if (game.m_nWell[row][column] != expected) {
                return ::testing::AssertionFailure()
                    << "cell " << row << "," << column << " holds " << game.m_nWell[row][column];
            }
            freeCells += game.m_nWell[row][column] == 0 ? 1 : 0;
        }
    }
    // The loops take their bounds from the grid's own constants, so a grid of another size could
    // still match cell by cell. The total pins the playfield to rows 1 to 25 and columns 1 to 15:
    // 25 * 15 = 375.
    if (freeCells != 375) {
        return ::testing::AssertionFailure() << freeCells << " free cells";
    }
    return ::testing::AssertionSuccess();
}

TEST(GameRecord, ConstructionDealsTheNextPieceAndSetsTheDefaults)
{
    const CGameBoard game;
    // The first code of kDeal waits as the next piece before any game has started; the deal after
    // it is 19.
    EXPECT_EQ(game.m_nNextShape, 4);

    const CGameSettings& settings = game.m_settings;
    EXPECT_EQ(settings.m_nStartSpeed, 1);
    EXPECT_EQ(settings.m_nKeyDown, 40);
    EXPECT_EQ(settings.m_nKeyLeft, 37);
    EXPECT_EQ(settings.m_nKeyRight, 39);
    EXPECT_EQ(settings.m_nKeyRotate, 84);
    EXPECT_EQ(settings.m_crBlock, 0u);
    EXPECT_EQ(settings.m_bSound, 1);
    EXPECT_EQ(settings.m_strOperWav, CString("OPER.WAV"));
    EXPECT_EQ(settings.m_strAddWav, CString("ADDM.WAV"));
    EXPECT_EQ(settings.m_strPassWav, CString("PASS.WAV"));
    EXPECT_EQ(settings.m_strOverWav, CString("OVER.WAV"));

    EXPECT_EQ(game.m_nSpeed, 1);
    EXPECT_EQ(game.m_nScore, 0);
    EXPECT_EQ(game.m_nRow, 2);
    EXPECT_EQ(game.m_nCol, 6);
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(game.m_bPaused, 0);
    EXPECT_EQ(game.m_nLevelScore, 0);
    EXPECT_TRUE(IsEmptyWalledWell(game));
}

TEST(GameRecord, ResetEmptiesTheWellAndStartsAgainButKeepsPiecesAndSettings)
{
    CGameBoard game;
    // Filling walls and playfield alike, then zeroing two border cells below, means Reset has to
    // write both values: 0 inside and 1 on the border.
    for (auto& row : game.m_nWell) {
        row.fill(1);
    }
    game.m_nWell[0][5] = 0; // a damaged wall is mended too
    game.m_nWell[27][17] = 0;
    game.m_nScore = 730;
    game.m_nRow = 17;
    game.m_nCol = 11;
    game.m_bRunning = 1;
    game.m_bPaused = 1;
    game.m_nLevelScore = 500;
    // The current speed 12, the configured start speed 7 and the default 1 all differ, so the 7
    // expected after Reset can only come from the settings.
    game.m_nSpeed = 12;
    game.m_nShape = 9;
    game.m_nNextShape = 13;
    game.SetOffsets(3, 2, 1, 0, -1, 2);
    game.m_settings.m_nStartSpeed = 7;
    game.m_settings.m_bSound = 0;
    game.m_settings.m_strAddWav = "rows.wav";

    game.Reset();

    EXPECT_TRUE(IsEmptyWalledWell(game));
    EXPECT_EQ(game.m_nScore, 0);
    EXPECT_EQ(game.m_nRow, 2);
    EXPECT_EQ(game.m_nCol, 6);
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(game.m_bPaused, 0);
    EXPECT_EQ(game.m_nLevelScore, 0);
    EXPECT_EQ(game.m_nSpeed, 7);
    EXPECT_EQ(game.m_nShape, 9);
    EXPECT_EQ(game.m_nNextShape, 13);
    EXPECT_EQ(game.m_nOffset, (std::array<int, 6>{3, 2, 1, 0, -1, 2}));
    EXPECT_EQ(game.m_settings.m_nStartSpeed, 7);
    EXPECT_EQ(game.m_settings.m_bSound, 0);
    EXPECT_EQ(game.m_settings.m_strAddWav, CString("rows.wav"));
}

TEST(GameRecord, LoadShapeRefusesCodesOutsideTheCatalogueAndKeepsTheOffsets)
{
    // 0 and 20 are the nearest codes on either side of the valid range 1 to 19; the others lie
    // further out.
    for (int code : {0, 20, -1, 21, 1000}) {
        CGameBoard game;
        // Six different values show a partial overwrite as well as a full one: a refused code must
        // leave the earlier offsets whole.
        game.SetOffsets(1, 2, 3, 4, 5, 6);
        game.m_nShape = code;
        EXPECT_EQ(game.LoadShape(), 0) << "code " << code;
        EXPECT_EQ(game.m_nOffset, (std::array<int, 6>{1, 2, 3, 4, 5, 6})) << "code " << code;
    }
}

// The row and column place the anchor, blocks lists the single cells occupied beforehand, and fits
// is the exact answer expected, 1 or 0.
struct PlaceCase {
    const char* name;
    int code;
    int row;
    int column;
    std::vector<Cell> blocks;
    int fits;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// Joining the fixture with the parameter interface gives each case its own new game, so blocks
// from one case can't reach the next.
class CanPlaceCases : public BoardTest, public ::testing::WithParamInterface<PlaceCase> { };

TEST_P(CanPlaceCases, AnswersWhetherAllFourCellsAreFree)
{
    const PlaceCase& c = GetParam();
    game.m_nShape = c.code;
    // CanPlace is given only an anchor, so the shape has to be loaded first. A failed load ends
    // the case here, since the answer would then concern other offsets.
    ASSERT_EQ(game.LoadShape(), 1);
    for (const auto& [row, column] : c.blocks) {
        game.m_nWell[row][column] = 1;
    }
    // Asking about a place must not mark or clear cells, so the whole grid is compared afterwards.
    const auto before = game.m_nWell;
    EXPECT_EQ(game.CanPlace(c.row, c.column), c.fits);
    EXPECT_EQ(game.m_nWell, before);
}

// Cases come in pairs around a limit. The lying straight at column 12 covers columns 12 to 15 and
// fits, while at 13 it reaches wall column 16; the standing one at row 22 ends on row 25, while at
// 23 it enters row 26. Codes 11 and 7 have cells left of and above the anchor, so negative offsets
// are tested too. The case names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(GameRecord, CanPlaceCases,
    ::testing::Values(PlaceCase{"OpenWell", 1, 10, 6, {}, 1},
        PlaceCase{"AgainstButNotIntoTheRightWall", 1, 25, 12, {}, 1},
        PlaceCase{"IntoTheRightWall", 1, 25, 13, {}, 0},
        PlaceCase{"IntoTheLeftWall", 11, 10, 1, {}, 0}, PlaceCase{"IntoTheFloor", 2, 23, 4, {}, 0},
        PlaceCase{"DownToTheFloor", 2, 22, 4, {}, 1}, PlaceCase{"IntoTheTopWall", 7, 1, 3, {}, 0},
        PlaceCase{"TopRowFromTheStart", 18, 2, 6, {}, 1},
        PlaceCase{"AnchorOnABlock", 15, 10, 6, {{10, 6}}, 0},
        PlaceCase{"LastCellOnABlock", 15, 10, 6, {{11, 7}}, 0},
        PlaceCase{"BlocksAllAround", 15, 10, 6,
            {{9, 6}, {9, 7}, {10, 5}, {10, 8}, {11, 5}, {11, 8}, {12, 6}, {12, 7}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ClearLinesFindsRowsFromTheTopAndMovesWhatIsAboveDown)
{
    // Rows 23 and 25 full, 24 not: 23 goes first, then 25 is still found full.
    Fill(21,
        {
            "#..............", // 21
            ".#.....#.......", // 22
            "###############", // 23
            "#......#.......", // 24
            "###############", // 25
        });

    const engine::ClearedRows cleared = game.ClearLines();

    // Bit n stands for row n. Removing a row shifts only what is above it, so going from the top
    // keeps the numbers of the lower rows valid; starting with 25 would have moved full row 23 to
    // 24.
    EXPECT_EQ(cleared.rows, (1u << 23) | (1u << 25));
    EXPECT_EQ(cleared.Count(), 2);
    EXPECT_EQ(cleared.Lines(), 2);
    // Blocks sink by the number of removed rows below them: 21 and 22 drop two rows, to 23 and 24,
    // while 24 drops one, to 25.
    EXPECT_EQ(Rows(20, 25),
        (Picture{
            "...............",
            "...............",
            "...............",
            "#..............",
            ".#.....#.......",
            "#......#.......",
        }));
}

TEST_F(BoardTest, ClearLinesRemovesEveryFullRowAndCountsThreeOrMoreDouble)
{
    struct Case {
        std::vector<int> fullRows;
        int lines;
    };
    // Lines differs from Count once three rows go together. From two rows up the values here
    // follow 2 * (n - 1): 3 rows give 4, 4 give 6 and 5 give 8.
    const std::vector<Case> cases{
        {{}, 0},
        {{25}, 1},
        {{12, 25}, 2},
        {{23, 24, 25}, 4},
        {{22, 23, 24, 25}, 6},
        {{3, 9, 14, 20, 25}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fullRows.size() << " full rows");
        game.Reset();
        // This goes in before the full rows, so a case that lists row 24 overwrites it.
        Fill(24, {"#.#.#.#.#.#.#.#"}); // never full: stays, moved down as rows below go
        std::uint32_t rows = 0;
        for (int row : c.fullRows) {
            Fill(row, {"###############"});
            rows |= 1u << row;
        }

        const engine::ClearedRows cleared = game.ClearLines();

        EXPECT_EQ(cleared.rows, rows);
        EXPECT_EQ(cleared.Count(), static_cast<int>(c.fullRows.size()));
        EXPECT_EQ(cleared.Lines(), c.lines);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_NE(Rows(row, row).front(), "###############") << "row " << row;
        }
    }
}

TEST_F(BoardTest, AFullTopRowIsClearedAndNothingMoves)
{
    Fill(1,
        {
            "###############", // 1
            "..#............", // 2
        });
    // Only the top wall lies above row 1. If its cells were moved down like blocks, the row would
    // fill again and the wall would be left open.
    game.RemoveLine(1);
    EXPECT_EQ(Rows(1, 2), (Picture{"...............", "..#............"}));
    for (int column = 0; column < kWellColumns; ++column) {
        EXPECT_EQ(game.m_nWell[0][column], 1) << "the top wall moved at column " << column;
    }
}

TEST_F(BoardTest, RemoveLineEmptiesTheRowThenMovesEveryOccupiedCellAboveDownOne)
{
    Fill(1,
        {
            "##.............", // 1
            "...............", // 2
            "..#...........#", // 3
            "#.#.#.#.#.#.#.#", // 4, removed although it is not full
            "...#...........", // 5
        });
    // Rows 1 to 3 move to 2 to 4, the empty row among them included, and row 5 below stays. Row 4
    // must be emptied first, or its blocks at columns such as 1 and 5 would remain among those
    // arriving from row 3.
    game.RemoveLine(4);
    EXPECT_EQ(Rows(1, 5),
        (Picture{
            "...............",
            "##.............",
            "...............",
            "..#...........#",
            "...#...........",
        }));
    for (int row : {0, 26}) {
        for (int column = 0; column < kWellColumns; ++column) {
            EXPECT_EQ(game.m_nWell[row][column], 1) << "wall " << row << "," << column;
        }
    }
}

// The falling piece as the record reports it: its code, its anchor and the catalogue's cells
// around the anchor, anchor first, in the order they are painted.
TEST_F(BoardTest, PieceIsTheCatalogueCellsAroundTheAnchor)
{
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        game.Reset();
        // Row 12, column 7 lies well inside the playfield, which leaves room around the anchor for
        // the shape's other cells.
        Put(code, 12, 7);
        EXPECT_EQ(game.Piece(), PlaceOf(code, 12, 7));
        // The well was empty before Put, so these ones are the piece's own: a falling piece is
        // stored in the same grid as the landed blocks.
        for (const engine::Cell& cell : game.Piece().Cells()) {
            EXPECT_EQ(game.m_nWell[cell.row][cell.column], 1);
        }
    }
}

} // namespace
} // namespace engine_test
