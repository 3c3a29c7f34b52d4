// The painter's own operations: frame, cells, preview box, status panel, the well, the falling
// piece and the whole board, each on a recording context.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace engine_test {
namespace {

using testing_support::PaintCall;

// The calls as the recording context writes them down, pixels and colour included.
Events Raw(const std::vector<PaintCall>& calls)
{
    Events raw;
    for (const auto& call : calls) {
        raw.push_back(testing_support::ToString(call));
    }
    return raw;
}

// Row comes first, then column. A cell's left edge is 20 * column and its top 40 + 20 * row, so
// (25, 15) starts at x 300, y 540.
TEST_F(PainterTest, CellsAreNineteenPixelSquaresOnAPitchOfTwenty)
{
    EXPECT_EQ(painter.DrawCell(dc, 1, 1), 1);
    EXPECT_EQ(painter.EraseCell(dc, 1, 1), 1);
    EXPECT_EQ(painter.DrawCell(dc, 25, 15), 1);
    EXPECT_EQ(painter.EraseCell(dc, 7, 3), 1);
    // Cell (1, 1) covers x 20..38 and y 60..78; x 39 and y 79 stay background.
    EXPECT_EQ(Raw(dc.calls),
        (Events{"fill 20,60,39,79 #000000", "fill 20,60,39,79 #ffffff",
            "fill 300,540,319,559 #000000", "fill 60,180,79,199 #ffffff"}));
}

// A painter of no game's own paints black blocks on white.
TEST_F(PainterTest, ANewPainterPaintsBlackBlocksOnWhite)
{
    // Built without settings, so these are the painter's default colours. One cell and four
    // preview cells make the five fills counted below.
    const CBoardPainter fresh;
    fresh.DrawCell(dc, 1, 1);
    fresh.DrawPreview(dc, 1, 1, 1, 1);
    ASSERT_TRUE(fresh.m_brBack.IsCreated());
    EXPECT_EQ(fresh.m_brBack.GetColor(), kBackColour);
    ASSERT_EQ(dc.calls.size(), 5u);
    for (const PaintCall& call : dc.calls) {
        EXPECT_EQ(call.color, kBlockColour) << testing_support::ToString(call);
    }
}

// A game's painter paints cells and the preview in the colour its settings hold at the
// moment, so a colour chosen needs telling nobody else.
TEST_F(PainterTest, CellsArePaintedInTheColourTheSettingsHoldNow)
{
    // The colour changes after the painter is built and the new one is still used, so the painter
    // refers to these settings instead of copying them; they have to outlive it.
    CGameSettings settings;
    settings.m_crBlock = 0x3366CC;
    const CBoardPainter coloured(settings);
    coloured.DrawCell(dc, 4, 9);
    settings.m_crBlock = 0x00FF00;
    coloured.DrawCell(dc, 4, 9);
    coloured.DrawPreview(dc, 1, 1, 1, 1);
    coloured.EraseCell(dc, 4, 9);
    EXPECT_EQ(Raw(dc.calls),
        (Events{"fill 180,120,199,139 #3366cc", "fill 180,120,199,139 #00ff00",
            "fill 340,60,359,79 #00ff00", "fill 340,60,359,79 #00ff00",
            "fill 340,60,359,79 #00ff00", "fill 340,60,359,79 #00ff00",
            "fill 180,120,199,139 #ffffff"}));
}

// Both outlines stand two pixels clear of the cells inside: well cells fill x 20 to 319 and the
// outline runs from 18 to 321. The background is cleared first, as clearing it later would wipe
// the lines.
TEST_F(PainterTest, FrameClearsTheBoardOutlinesWellAndPreviewAndWritesTheTitleLines)
{
    painter.DrawFrame(dc);
    const Events painted = Painted();
    // Stops the test unless there are six calls, because the lines below slice off four and index
    // calls 4 and 5.
    ASSERT_EQ(painted.size(), 6u);
    EXPECT_TRUE(SameEvents(Events(painted.begin(), painted.begin() + 4),
        {kClearBackground, "rectangle 18,58,321,561", "rectangle 338,58,421,141",
            Text(80, 2, "Fallbrik游戏 3.0 For Windows")}));
    // The maker's name and web address are the maker's own; their places are fixed.
    EXPECT_EQ(dc.calls[4].kind, PaintCall::Kind::Text);
    EXPECT_EQ(dc.calls[4].x, 250);
    EXPECT_EQ(dc.calls[4].y, 22);
    EXPECT_FALSE(dc.calls[4].text.empty());
    EXPECT_EQ(dc.calls[5].kind, PaintCall::Kind::Text);
    EXPECT_EQ(dc.calls[5].x, 242);
    EXPECT_EQ(dc.calls[5].y, 38);
    EXPECT_FALSE(dc.calls[5].text.empty());
}

struct StatusCase {
    int score;
    int speed;
    int running;
    int paused;
    std::string scoreText;
    std::string speedText;
    std::string_view word;
};

TEST_F(PainterTest, StatusShowsScoreSpeedAndStateInFull)
{
    const std::vector<StatusCase> cases{
        {0, 1, 0, 0, "积分: 0", "速度: 1", kStoppedWord},
        {1230, 8, 1, 0, "积分: 1230", "速度: 8", kRunningWord},
        {40, 20, 0, 1, "积分: 40", "速度: 20", kPausedWord},
        // Should both flags ever be set, running wins.
        {40, 3, 1, 1, "积分: 40", "速度: 3", kRunningWord},
        // Numbers far beyond play are still written whole.
        {999999999, 20, 1, 0, "积分: 999999999", "速度: 20", kRunningWord},
        {INT_MAX, INT_MAX, 0, 0, "积分: 2147483647", "速度: 2147483647", kStoppedWord},
        {INT_MIN, INT_MIN, 0, 0, "积分: -2147483648", "速度: -2147483648", kStoppedWord},
        {-10, -1, 0, 1, "积分: -10", "速度: -1", kPausedWord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreText + " " + c.speedText);
        // The cases share one context; without this the calls of the case before would be compared
        // too.
        Forget();
        game.m_nScore = c.score;
        game.m_nSpeed = c.speed;
        game.m_bRunning = c.running;
        game.m_bPaused = c.paused;
        // The panel is cleared before its texts are written, so a shorter number leaves no digits
        // of a longer one behind.
        painter.DrawStatus(dc, game);
        EXPECT_TRUE(SameEvents(Painted(),
            {kClearStatus, Text(330, 170, "=============="), Text(330, 180, "=============="),
                Text(340, 230, c.scoreText), Text(340, 250, c.speedText), Text(340, 200, "状态:"),
                Text(380, 200, c.word)}));
    }
}

TEST_F(PainterTest, PreviewCellsFillTheFourByFourGridRowByRow)
{
    // The cells are painted in the order of the arguments, not of their numbers. Counting from 0,
    // cell n is in column (n - 1) % 4 and row (n - 1) / 4, so 13 is column 0, row 3, at x 340, y
    // 120.
    EXPECT_EQ(painter.DrawPreview(dc, 1, 16, 4, 13), 1);
    // Cell 1 covers x 340..358, y 60..78; cell 16 x 400..418, y 120..138.
    EXPECT_EQ(Raw(dc.calls),
        (Events{"fill 340,60,359,79 #000000", "fill 400,120,419,139 #000000",
            "fill 400,60,419,79 #000000", "fill 340,120,359,139 #000000"}));
}

TEST_F(PainterTest, PreviewRefusesCellsOutsideTheGridAndPaintsNothing)
{
    // Cells run from 1 to 16, and each of the four places holds a bad one in some case. In the
    // first case three good cells come before the 17, so all four must be checked before painting
    // starts.
    const std::vector<std::array<int, 4>> refused{
        {6, 7, 10, 17},
        {17, 6, 7, 10},
        {6, 7, 18, 10},
        {6, 0, 7, 10},
        {6, 7, 10, -1},
        {INT_MAX, 1, 2, 3},
        {1, 2, 3, INT_MIN},
    };
    for (const auto& cells : refused) {
        SCOPED_TRACE(::testing::Message()
            << cells[0] << ", " << cells[1] << ", " << cells[2] << ", " << cells[3]);
        Forget();
        EXPECT_EQ(painter.DrawPreview(dc, cells[0], cells[1], cells[2], cells[3]), 0);
        EXPECT_TRUE(dc.calls.empty());
    }
}

TEST_F(PainterTest, NextWithoutAShapeOnlyClearsThePreview)
{
    // None of these codes names a shape. The preview is cleared all the same, so the piece shown
    // before does not linger, and the answer is still 1.
    for (int code : {0, 20, -3, INT_MAX}) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        Forget();
        game.m_nNextShape = code;
        EXPECT_EQ(painter.DrawNext(dc, game), 1);
        EXPECT_TRUE(SameEvents(Painted(), {kClearPreview}));
    }
}

TEST_F(PainterTest, NextShowsTheNextCode)
{
    // Code 7 takes cells 9, 10 and 11, the start of the third preview row, and 7, directly above
    // the last of them.
    game.m_nNextShape = 7;
    EXPECT_EQ(painter.DrawNext(dc, game), 1);
    EXPECT_TRUE(SameEvents(Painted(),
        {kClearPreview, PreviewCell(9), PreviewCell(10), PreviewCell(11), PreviewCell(7)}));
}

TEST_F(PainterTest, WellOfAFreshGamePaintsNothing)
{
    EXPECT_EQ(painter.DrawWell(dc, game), 1);
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(PainterTest, WellPaintsOccupiedCellsRowByRowAndLeavesEmptyOnesAlone)
{
    // The first line of the picture is row 12 and its first character column 1. The empty row 13
    // and the gap at column 8 of row 25 cause no erasing.
    Fill(12,
        {
            "#.............#", // 12
            "...............", // 13
            "......##.......", // 14
        });
    Fill(25, {"#######.#######"});
    EXPECT_EQ(painter.DrawWell(dc, game), 1);
    EXPECT_TRUE(SameEvents(Painted(),
        {Draw(12, 1), Draw(12, 15), Draw(14, 7), Draw(14, 8), Draw(25, 1), Draw(25, 2), Draw(25, 3),
            Draw(25, 4), Draw(25, 5), Draw(25, 6), Draw(25, 7), Draw(25, 9), Draw(25, 10),
            Draw(25, 11), Draw(25, 12), Draw(25, 13), Draw(25, 14), Draw(25, 15)}));
}

TEST_F(PainterTest, WellNeverPaintsTheWalls)
{
    // Sets the whole array, the border around the field included. Just rows 1 to 25 and columns 1
    // to 15 may be painted, 375 cells.
    for (auto& row : game.m_nWell) {
        row.fill(1);
    }
    painter.DrawWell(dc, game);
    Events expected;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 15; ++column) {
            expected.push_back(Draw(row, column));
        }
    }
    EXPECT_TRUE(SameEvents(Painted(), expected));
}

// Shown() gives the painter's own copy of what is on the screen. DrawWell brings it up to date
// while painting, Follow without a context.
TEST_F(PainterTest, WellIsTakenAsWhatTheScreenShows)
{
    Fill(20, {"##.....#......."});
    Put(15, 5, 5);
    painter.DrawWell(dc, game);
    EXPECT_EQ(painter.Shown(), game.m_nWell);

    // Following the record takes its well without painting anything.
    Forget();
    CGameBoard other;
    other.m_nWell[9][9] = 1;
    painter.Follow(other);
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_EQ(painter.Shown(), other.m_nWell);
}

TEST_F(PainterTest, APieceIsPaintedAnchorFirstAndShownFromThenOn)
{
    // Gives the painter a known picture to start from. DrawPiece then changes the painter's copy
    // and not the record, so the expected grid is a copy of the game's well with the four cells
    // added.
    painter.Follow(game);
    painter.DrawPiece(dc, PlaceOf(6, 7, 9));
    EXPECT_TRUE(SameEvents(Painted(), {Draw(7, 9), Draw(8, 9), Draw(9, 9), Draw(9, 8)}));
    WellGrid shown = game.m_nWell;
    for (const auto& [row, column] : CellsOf(6, 7, 9)) {
        shown[row][column] = 1;
    }
    EXPECT_EQ(painter.Shown(), shown);
}

// The board as the window paints it when asked: the frame, the status and the well, the
// falling piece included; the preview box stays empty.
TEST_F(PainterTest, BoardIsFrameStatusAndWell)
{
    Fill(25, {"#.............#"});
    Put(3, 10, 6);
    game.m_nScore = 40;
    game.m_nSpeed = 3;

    painter.DrawBoard(dc, game);

    const Events painted = Painted();
    ASSERT_GE(painted.size(), 6u);
    const Events frame(painted.begin(), painted.begin() + 6);
    // A frame painted on its own is the model for the first six calls, which saves repeating its
    // texts here.
    testing_support::RecordingDC alone;
    painter.DrawFrame(alone);
    EXPECT_TRUE(SameEvents(frame, Describe(alone.calls)));
    EXPECT_TRUE(SameEvents(Events(painted.begin() + 6, painted.end()),
        Join({Status(40, 3, kRunningWord), DrawPiece(3, 10, 6), {Draw(25, 1), Draw(25, 15)}})));
    EXPECT_EQ(painter.Shown(), game.m_nWell);
}

} // namespace
} // namespace engine_test
