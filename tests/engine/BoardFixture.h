#pragma once

// What the engine tests share: where a shape's cells lie by the game's own catalogue, the
// board's pixel geometry, a readable journal of what was painted, a readable account of what
// the play rules answered, and a fixture that builds a well from a picture and sets up the
// landings several suites look at from their own side (the record, the screen, the sounds).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RecordingDC.h"
#include "engine/BoardPainter.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameOutcome.h"
#include "engine/ShapeCatalogue.h"

namespace engine {

// Failure messages name a piece by its shape and anchor instead of its bytes.
void PrintTo(const PiecePlace& piece, std::ostream* out);

} // namespace engine

namespace engine_test {

// ---- Shapes ----------------------------------------------------------------------------------

// The catalogue entry of a code that must be in it.
const engine::ShapeEntry& Shape(int code);

using Cell = std::pair<int, int>; // row, column

// The four cells of a piece with its anchor at (row, column): anchor first, then the others.
std::array<Cell, 4> CellsOf(int code, int row, int column);
// The same piece as the play rules report it.
engine::PiecePlace PlaceOf(int code, int row, int column);

// The shape codes in the order a fresh game deals them.
inline constexpr std::array<int, 20> kDeal{
    4, 19, 8, 15, 18, 12, 3, 4, 2, 12, 6, 7, 7, 13, 6, 17, 13, 11, 2, 3};
// A fresh game deals 4 to fall first and 19 to preview after it.
inline constexpr int kFirstFalling = kDeal[0];
inline constexpr int kFirstPreviewed = kDeal[1];

// ---- Pixels ----------------------------------------------------------------------------------

inline constexpr win::COLORREF kBlockColour = 0x000000;
inline constexpr win::COLORREF kBackColour = 0xFFFFFF;

win::RECT WellCellRect(int row, int column);
win::RECT PreviewCellRect(int number);

// ---- Readable painting -----------------------------------------------------------------------

using Events = std::vector<std::string>;

inline constexpr std::string_view kRunningWord = "运行中";
inline constexpr std::string_view kPausedWord = "已暂停";
inline constexpr std::string_view kStoppedWord = "已停止";

std::string Draw(int row, int column);
std::string Erase(int row, int column);
std::string PreviewCell(int number);
std::string Text(int x, int y, std::string_view text);
inline const std::string kClearBackground = "clear background";
inline const std::string kClearPreview = "clear preview";
inline const std::string kClearStatus = "clear status";

Events DrawPiece(int code, int row, int column);
Events ErasePiece(int code, int row, int column);
// A removed row's cells erased from the right.
Events ClearRow(int row);
// The occupied cells of row - 1 (given left to right) move into row.
Events MoveDown(int row, std::initializer_list<int> columns);
Events Status(int score, int speed, std::string_view word);
// The preview of a code: the box cleared, then its four cells.
Events Preview(int code);
Events Join(std::initializer_list<Events> parts);

// A painting call in the board's terms ("draw 3,4", "clear preview"); anything that is not a
// cell, a known area or a text keeps its raw description.
std::string Describe(const testing_support::PaintCall& call);
Events Describe(const std::vector<testing_support::PaintCall>& calls);

::testing::AssertionResult SameEvents(const Events& actual, const Events& expected);

// ---- Readable outcomes -----------------------------------------------------------------------

// What a step did, in words: "moved 15@2,6 -> 15@3,6", or for a landing "landed 2@22,15
// rows 25 points 10 faster ended dealt 15@2,6 score 510 speed 2 next 19". Whether the game
// ran when the step began is said only when it did not ("after the end").
std::string Told(const engine::StepOutcome& step);
Events Told(const engine::PlayOutcome& play);

// ---- Screen ----------------------------------------------------------------------------------

// What a context shows after a series of painting calls, cell by cell: the well (rows and
// columns of the grid, walls included), the preview box and the last score written. A cell
// no call has reached is unknown.
struct Screen {
    enum class Shade { Unknown, Block, Back, Other };

    std::array<std::array<Shade, kWellColumns>, kWellRows> well{};
    std::array<Shade, 17> preview{}; // 1..16
    std::string score;

    void Apply(const std::vector<testing_support::PaintCall>& calls);
};

// Whether the screen shows the record: every playfield cell, the next piece in the preview
// box and the score.
::testing::AssertionResult ShowsTheRecord(const Screen& screen, const CGameBoard& game);

// Playfield rows of a well as they look on screen, '#' occupied and '.' free.
using Picture = std::vector<std::string>;
Picture RowsOf(const WellGrid& well, int firstRow, int lastRow);

// ---- Cases several suites play ---------------------------------------------------------------

using Move = engine::StepOutcome (CGameControl::*)(CGameBoard&) const;

// A standing straight completes row 25 alone, with the score, the mark the speed last rose at
// and the speed before, and what they are after.
struct SpeedCase {
    const char* name;
    int scoreBefore;
    int markBefore;
    int speedBefore;
    int scoreAfter;
    int markAfter;
    int speedAfter;
    bool speedsUp;
};

void PrintTo(const SpeedCase& c, std::ostream* out);

inline const std::vector<SpeedCase> kSpeedCases{
    {"ExactlyFiveHundredAboveStays", 490, 0, 1, 500, 0, 1, false},
    {"NextScoringLandingSpeedsUp", 500, 0, 1, 510, 500, 2, true},
    {"ThousandWithMarkFiveHundredStays", 990, 500, 2, 1000, 500, 2, false},
    {"MoreThanThousandSpeedsUp", 1000, 500, 2, 1010, 1000, 3, true},
    {"NineteenRisesToTwenty", 500, 0, 19, 510, 500, 20, true},
    {"TopSpeedWrapsToOne", 500, 0, 20, 510, 500, 1, true},
    {"ALaggingMarkMovesOneStepOnly", 2000, 0, 5, 2010, 500, 6, true},
};

// A sideways move or a turn of a piece among some blocks, and where the piece is after it.
struct MoveCase {
    const char* name;
    Move move;
    int pictureTop; // the blocks around the piece, as a picture from this row down
    std::vector<std::string_view> picture;
    int code;
    int row;
    int column;
    int codeAfter;
    int columnAfter;
};

void PrintTo(const MoveCase& c, std::ostream* out);

inline constexpr Move kLeft = &CGameControl::MoveLeft;
inline constexpr Move kRight = &CGameControl::MoveRight;
inline constexpr Move kRotate = &CGameControl::Rotate;

inline const std::vector<MoveCase> kMoveCases{
    {"LeftWhenFree", kLeft, 0, {}, 15, 10, 5, 15, 4},
    {"RightWhenFree", kRight, 0, {}, 7, 10, 12, 7, 13},
    {"LeftWall", kLeft, 0, {}, 3, 10, 1, 3, 1},
    {"LeftWallBesideTheAnchor", kLeft, 0, {}, 11, 10, 2, 11, 2},
    {"RightWall", kRight, 0, {}, 1, 10, 12, 1, 12},
    {"BlockOnTheLeft", kLeft, 11, {"...#..........."}, 15, 10, 5, 15, 5},
    {"BlockOnTheRight", kRight, 13, {".....#........."}, 2, 10, 5, 2, 5},
    {"TurnWhenFree", kRotate, 0, {}, 3, 10, 6, 4, 6},
    {"TurnTheSquareOntoItself", kRotate, 0, {}, 15, 10, 6, 15, 6},
    {"StandingStraightTurnsAtColumn12", kRotate, 0, {}, 2, 10, 12, 1, 12},
    {"StandingStraightAtColumn13", kRotate, 0, {}, 2, 10, 13, 2, 13},
    {"StandingStraightAtColumn14", kRotate, 0, {}, 2, 10, 14, 2, 14},
    {"StandingStraightAtColumn15", kRotate, 0, {}, 2, 10, 15, 2, 15},
    {"LyingStraightTurnsAtRow22", kRotate, 0, {}, 1, 22, 5, 2, 5},
    {"LyingStraightAtRow23", kRotate, 0, {}, 1, 23, 5, 1, 5},
    {"LyingStraightAtRow24", kRotate, 0, {}, 1, 24, 5, 1, 5},
    {"LyingStraightAtRow25", kRotate, 0, {}, 1, 25, 5, 1, 5},
    // The lying S would fit one column further right; it is not pushed there.
    {"BlockedTurnIsNotPushedAside", kRotate, 11, {"....#.........."}, 16, 10, 6, 16, 6},
};

// ---- The fixture -----------------------------------------------------------------------------

class BoardTest : public ::testing::Test {
protected:
    // Playfield rows as they look on screen, '#' occupied and '.' free, 15 columns each,
    // written into the well from firstRow downwards.
    void Fill(int firstRow, std::initializer_list<std::string_view> rows);
    Picture Rows(int firstRow, int lastRow) const
    {
        return RowsOf(game.m_nWell, firstRow, lastRow);
    }
    // A running game whose falling piece is the given code at (row, column).
    void Put(int code, int row, int column);

    // Landings several suites play, each on an emptied well.
    // A lying straight lands on the floor beside some blocks; the square dealt next fits.
    void ArrangePlainLanding();
    // A standing straight completes rows 23 and 25, with row 24 between them not full.
    void ArrangeTwoRowLanding();
    // A standing straight completes row 25 at score 500: the speed rises, and a block that
    // moves down with the row above lies under the square dealt next, which ends the game.
    void ArrangeRowSpeedUpAndEnd();
    // A lying straight lands at score 120, speed 5, and the square dealt next has no room.
    void ArrangeNoRoomForTheNext();
    // A lying straight about to land, with blocks at the top that leave no room for the
    // next three pieces a fast drop deals.
    void ArrangeDropPastTheEnd();
    // A lying straight about to land, and a block under where the square dealt next goes;
    // once taken out of its way the square falls into row 5, which it completes.
    void ArrangeRowAfterTheEnd();
    // The well and the piece of a case from the tables above.
    void Arrange(const SpeedCase& c);
    void Arrange(const MoveCase& c);

    CGameBoard game;
    CGameControl control;
};

// The presenter beside the record: what it paints on a recording context.
class PainterTest : public BoardTest {
protected:
    Events Painted() const { return Describe(dc.calls); }
    void Forget() { dc.calls.clear(); }

    // The record as it stands is taken as what the screen shows; then a rule plays on it and
    // the painter shows what the rule answered.
    template <typename Rule> auto PlayAndShow(Rule rule)
    {
        painter.Follow(game);
        const auto outcome = std::invoke(rule, control, game);
        painter.Show(dc, game, outcome);
        EXPECT_EQ(painter.Shown(), game.m_nWell) << "the screen no longer shows the record";
        return outcome;
    }

    CBoardPainter painter;
    testing_support::RecordingDC dc;
};

} // namespace engine_test
