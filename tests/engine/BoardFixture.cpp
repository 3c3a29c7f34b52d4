/*
 * Gives the engine tests a common language of short text events, together with boards set up for
 * particular landings and moves. Expected events are built from the shape catalogue and the cell
 * geometry, Describe turns recorded paint calls into the same words, and SameEvents compares the
 * two lists in order. Screen takes the other way: it applies paint calls to a grid of shades,
 * which ShowsTheRecord holds against the game's own fields. The arranging methods reset the game
 * first, then fill rows, then put the piece, and set scores and the next shape after the reset.
 */
#include "BoardFixture.h"

#include <algorithm>

namespace engine {

// GoogleTest finds this by the argument's namespace, so it must stay in engine. The int{}
// conversions matter because the members are 8-bit integers, which a stream would print as
// characters.
void PrintTo(const PiecePlace& piece, std::ostream* out)
{
    *out << int{piece.shape} << "@" << int{piece.row} << "," << int{piece.column} << " cells";
    for (const Cell& cell : piece.Cells()) {
        *out << " " << cell.row << "," << cell.column;
    }
}

} // namespace engine

namespace engine_test {

const engine::ShapeEntry& Shape(int code)
{
    const engine::ShapeEntry* entry = engine::FindShape(code);
    // The failure is recorded without stopping the test, and the first entry is returned so that
    // the caller still has a valid reference.
    if (entry == nullptr) {
        ADD_FAILURE() << "no shape " << code << " in the catalogue";
        return engine::kShapeCatalogue.front();
    }
    return *entry;
}

// The anchor comes first, then three cells at row and column offsets from it. The order counts,
// since the events built from it are compared in order.
std::array<Cell, 4> CellsOf(int code, int row, int column)
{
    const auto& o = Shape(code).offsets;
    return {{{row, column}, {row + o[0], column + o[1]}, {row + o[2], column + o[3]},
        {row + o[4], column + o[5]}}};
}

engine::PiecePlace PlaceOf(int code, int row, int column)
{
    engine::PiecePlace piece;
    piece.shape = static_cast<std::int8_t>(code);
    piece.row = static_cast<std::int8_t>(row);
    piece.column = static_cast<std::int8_t>(column);
    const auto& offsets = Shape(code).offsets;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        piece.offsets[i] = static_cast<std::int8_t>(offsets[i]);
    }
    return piece;
}

// Left, top, right, bottom: cells repeat every 20 units but span 19, and the grid starts 40 down.
// Row 1, column 1 gives 20, 60, 39, 79.
win::RECT WellCellRect(int row, int column)
{
    return {20 * column, 20 * row + 40, 20 * column + 19, 20 * row + 59};
}

// Numbers run from 1 to 16, four to a row. Number 6 has grid row (6 - 1) / 4 = 1 and column 6 - 4
// = 2, which gives 360, 80, 379, 99. Taking one off before dividing keeps number 4 in the first
// row.
win::RECT PreviewCellRect(int number)
{
    const int gridRow = (number - 1) / 4;
    const int gridColumn = number - 4 * gridRow;
    return {20 * gridColumn + 320, 20 * gridRow + 60, 20 * gridColumn + 339, 20 * gridRow + 79};
}

// Describe builds its words with these same helpers, so expected and recorded events cannot differ
// in wording alone.
std::string Draw(int row, int column)
{
    return "draw " + std::to_string(row) + "," + std::to_string(column);
}

std::string Erase(int row, int column)
{
    return "erase " + std::to_string(row) + "," + std::to_string(column);
}

std::string PreviewCell(int number) { return "preview " + std::to_string(number); }

std::string Text(int x, int y, std::string_view text)
{
    return "text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text);
}

namespace {

Events PieceEvents(int code, int row, int column, std::string (*paint)(int, int))
{
    Events events;
    for (const auto& [r, c] : CellsOf(code, row, column)) {
        events.push_back(paint(r, c));
    }
    return events;
}

// A fill is told as a clear only if it has exactly one of these rectangles and the background
// colour.
const win::RECT kBackgroundRect{0, 0, 460, 660};
const win::RECT kPreviewRect{340, 60, 420, 140};
const win::RECT kStatusRect{340, 170, 440, 370};
const std::string kScoreLabel = "积分: ";

} // namespace

Events DrawPiece(int code, int row, int column) { return PieceEvents(code, row, column, Draw); }

Events ErasePiece(int code, int row, int column) { return PieceEvents(code, row, column, Erase); }

// Expects the fifteen field cells from right to left, without the walls; the same erases in
// another order would not match.
Events ClearRow(int row)
{
    Events events;
    for (int column = 15; column >= 1; --column) {
        events.push_back(Erase(row, column));
    }
    return events;
}

// Each column is drawn in its new row before it is erased in the one above: row 3 with column 6
// gives "draw 3,6", then "erase 2,6". Columns keep the order given.
Events MoveDown(int row, std::initializer_list<int> columns)
{
    Events events;
    for (int column : columns) {
        events.push_back(Draw(row, column));
        events.push_back(Erase(row - 1, column));
    }
    return events;
}

// The events stand in painting order, not from top to bottom: the state's label and word come last
// although they lie above the score.
Events Status(int score, int speed, std::string_view word)
{
    return {kClearStatus, Text(330, 170, "=============="), Text(330, 180, "=============="),
        Text(340, 230, kScoreLabel + std::to_string(score)),
        Text(340, 250, "速度: " + std::to_string(speed)), Text(340, 200, "状态:"),
        Text(380, 200, word)};
}

Events Preview(int code)
{
    Events events{kClearPreview};
    for (int number : Shape(code).preview) {
        events.push_back(PreviewCell(number));
    }
    return events;
}

Events Join(std::initializer_list<Events> parts)
{
    Events all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Turns a fill into the words of the helpers above when both its colour and its rectangle are
// known ones.
std::string Describe(const testing_support::PaintCall& call)
{
    using Kind = testing_support::PaintCall::Kind;
    if (call.kind != Kind::Fill) {
        return testing_support::ToString(call);
    }
    if (call.color == kBackColour) {
        if (call.rect == kBackgroundRect) {
            return kClearBackground;
        }
        if (call.rect == kPreviewRect) {
            return kClearPreview;
        }
        if (call.rect == kStatusRect) {
            return kClearStatus;
        }
    }
    // Preview cells are tried before the grid because the rectangles coincide: preview cell 1 is
    // 340, 60, 359, 79, just what row 1, column 17 of the grid would be.
    if (call.color == kBlockColour) {
        for (int number = 1; number <= 16; ++number) {
            if (call.rect == PreviewCellRect(number)) {
                return PreviewCell(number);
            }
        }
    }
    if (call.color == kBlockColour || call.color == kBackColour) {
        // Any cell of the grid, walls included, so that a stray wall paint reads as one.
        for (int row = 0; row < kWellRows; ++row) {
            for (int column = 0; column < kWellColumns; ++column) {
                if (call.rect == WellCellRect(row, column)) {
                    return call.color == kBlockColour ? Draw(row, column) : Erase(row, column);
                }
            }
        }
    }
    // A fill of unknown place or colour keeps its full description, so it shows up as a difference
    // instead of being dropped.
    return testing_support::ToString(call);
}

Events Describe(const std::vector<testing_support::PaintCall>& calls)
{
    Events events;
    for (const auto& call : calls) {
        events.push_back(Describe(call));
    }
    return events;
}

::testing::AssertionResult SameEvents(const Events& actual, const Events& expected)
{
    // Stops at the end of the shorter list, so equality needs both iterators at their ends. With 5
    // events against 7 and the first 5 alike, the difference is at event 5, where one side reads
    // "(nothing)".
    const auto mismatch
        = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (mismatch.first == actual.end() && mismatch.second == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    const auto at = static_cast<std::size_t>(mismatch.first - actual.begin());
    auto failure = ::testing::AssertionFailure();
    failure << "first difference at event " << at << " (got " << actual.size()
            << " events, expected " << expected.size() << ")\n";
    // Shows up to three events before the difference and seven after it: a difference at 10 lists
    // 7 to 17. Near the start it begins at 0, as the unsigned subtraction would wrap around.
    const std::size_t from = at > 3 ? at - 3 : 0;
    const std::size_t to = std::max(actual.size(), expected.size());
    for (std::size_t i = from; i < to && i < at + 8; ++i) {
        failure << (i == at ? "> " : "  ") << i << ": got "
                << (i < actual.size() ? actual[i] : std::string("(nothing)")) << "   expected "
                << (i < expected.size() ? expected[i] : std::string("(nothing)")) << "\n";
    }
    return failure;
}

namespace {

// Shape code, then the anchor: code 2 at row 22, column 8 reads "2@22,8".
std::string Named(const engine::PiecePlace& piece)
{
    return std::to_string(piece.shape) + "@" + std::to_string(piece.row) + ","
        + std::to_string(piece.column);
}

} // namespace

// Puts a step into one line that can be compared as text. A landing names rows, points, a raised
// speed and the end only where they occurred, but always the piece dealt, score, speed and next
// shape.
std::string Told(const engine::StepOutcome& step)
{
    std::string text;
    if (!step.landed) {
        text = step.from == step.to ? "stayed " + Named(step.from)
                                    : "moved " + Named(step.from) + " -> " + Named(step.to);
    } else {
        text = "landed " + Named(step.to);
        if (step.clearedRows != 0) {
            text += " rows";
            for (int row = 0; row < 32; ++row) {
                // Bit n stands for row n, so bits 23 and 25 give " rows 23 25", in rising order.
                if ((step.clearedRows >> row) & 1u) {
                    text += " " + std::to_string(row);
                }
            }
        }
        if (step.points != 0) {
            text += " points " + std::to_string(step.points);
        }
        if (step.speedRaised) {
            text += " faster";
        }
        if (step.ended) {
            text += " ended";
        }
        text += " dealt " + Named(step.dealt) + " score " + std::to_string(step.score) + " speed "
            + std::to_string(step.speed) + " next " + std::to_string(step.nextShape);
    }
    // Added to falling and landing steps alike.
    if (!step.wasRunning) {
        text += " after the end";
    }
    return text;
}

Events Told(const engine::PlayOutcome& play)
{
    Events told;
    for (const engine::StepOutcome& step : play.Steps()) {
        told.push_back(Told(step));
    }
    return told;
}

// Calls are applied in order onto what the screen already shows, so later paint covers earlier
// paint and one Screen can follow several batches.
void Screen::Apply(const std::vector<testing_support::PaintCall>& calls)
{
    for (const auto& call : calls) {
        if (call.kind == testing_support::PaintCall::Kind::Text) {
            // This is where Status places the score line; other texts are passed over. The last
            // score drawn stays until another is drawn there, even if the panel is cleared in
            // between.
            if (call.x == 340 && call.y == 230) {
                score = call.text;
            }
            continue;
        }
        if (call.kind != testing_support::PaintCall::Kind::Fill) {
            continue;
        }
        const Shade shade = call.color == kBlockColour ? Shade::Block
            : call.color == kBackColour                ? Shade::Back
                                                       : Shade::Other;
        // The preview box lies inside the background, so a full clear wipes it as well.
        if (call.rect == kBackgroundRect) {
            for (auto& row : well) {
                row.fill(shade);
            }
            preview.fill(shade);
        } else if (call.rect == kPreviewRect) {
            preview.fill(shade);
        }
        // The preview box lies where the grid's columns beyond the right wall would be, so a
        // preview cell is not taken for a cell of the grid.
        bool previewCell = false;
        for (int number = 1; number <= 16; ++number) {
            if (call.rect == PreviewCellRect(number)) {
                preview[static_cast<std::size_t>(number)] = shade;
                previewCell = true;
            }
        }
        if (previewCell) {
            continue;
        }
        // A fill that matches no cell exactly leaves the well as it was.
        for (int row = 0; row < kWellRows; ++row) {
            for (int column = 0; column < kWellColumns; ++column) {
                if (call.rect == WellCellRect(row, column)) {
                    well[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = shade;
                }
            }
        }
    }
}

::testing::AssertionResult ShowsTheRecord(const Screen& screen, const CGameBoard& game)
{
    // Wall cells must show the background whatever the record holds in them; inside the field any
    // value but 0 must show as a block. The first cell that differs ends the comparison.
    for (int row = 0; row < kWellRows; ++row) {
        for (int column = 0; column < kWellColumns; ++column) {
            const bool wall = row == 0 || row > kFieldRows || column == 0 || column > kFieldColumns;
            const Screen::Shade shown
                = screen.well[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const Screen::Shade expected = wall || game.m_nWell[row][column] == 0
                ? Screen::Shade::Back
                : Screen::Shade::Block;
            if (shown != expected) {
                return ::testing::AssertionFailure()
                    << "cell " << row << "," << column << " shows shade " << static_cast<int>(shown)
                    << ", the record holds " << game.m_nWell[row][column];
            }
        }
    }
    std::array<Screen::Shade, 17> preview{};
    preview.fill(Screen::Shade::Back);
    // Preview cells count from 1, so entry 0 stands for no cell. It is copied over to keep it out
    // of the comparison.
    preview[0] = screen.preview[0];
    for (int number : Shape(game.m_nNextShape).preview) {
        preview[static_cast<std::size_t>(number)] = Screen::Shade::Block;
    }
    if (screen.preview != preview) {
        return ::testing::AssertionFailure()
            << "the preview box does not show code " << game.m_nNextShape;
    }
    if (screen.score != kScoreLabel + std::to_string(game.m_nScore)) {
        return ::testing::AssertionFailure()
            << "the status shows \"" << screen.score << "\", the score is " << game.m_nScore;
    }
    return ::testing::AssertionSuccess();
}

// Makes GoogleTest report a parameterised case by its name.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// Each line must have 15 marks, '#' or '.', the first standing for column 1. Whole field rows are
// overwritten, dots included, while walls and other rows stay. A failed check returns from here
// only, with the rows before it already written.
void BoardTest::Fill(int firstRow, std::initializer_list<std::string_view> rows)
{
    int row = firstRow;
    for (std::string_view line : rows) {
        ASSERT_EQ(line.size(), 15u) << "row " << row << " of the picture";
        ASSERT_GE(row, 1);
        ASSERT_LE(row, 25);
        for (int column = 1; column <= 15; ++column) {
            const char mark = line[static_cast<std::size_t>(column - 1)];
            ASSERT_TRUE(mark == '#' || mark == '.') << "row " << row << ": " << line;
            game.m_nWell[row][column] = mark == '#' ? 1 : 0;
        }
        ++row;
    }
}

// The reverse of Fill, both end rows included. A cell holding anything but 0 or 1 becomes '?', so
// that it matches no picture.
Picture RowsOf(const WellGrid& well, int firstRow, int lastRow)
{
    Picture picture;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= 15; ++column) {
            const int value = well[row][column];
            line += value == 1 ? '#' : value == 0 ? '.' : '?';
        }
        picture.push_back(line);
    }
    return picture;
}

// Call it after Fill, whose dots would wipe out the cells marked here. The shape code is set
// before LoadShape, which takes no argument, and the game is set running only once the shape has
// loaded.
void BoardTest::Put(int code, int row, int column)
{
    game.m_nShape = code;
    ASSERT_EQ(game.LoadShape(), 1);
    game.m_nRow = row;
    game.m_nCol = column;
    for (const auto& [r, c] : CellsOf(code, row, column)) {
        game.m_nWell[r][c] = 1;
    }
    game.m_bRunning = 1;
}

// Five cells in row 25 and the piece's four cannot make fifteen, so this landing completes no row.
void BoardTest::ArrangePlainLanding()
{
    game.Reset();
    Fill(25, {"....#####......"});
    Put(1, 25, 1);
    game.m_nScore = 30;
    game.m_nNextShape = 15;
}

// Rows 23 and 25 lack only column 8. Row 24 between them stays incomplete, so the two full rows
// are not neighbours, and the single cells in rows 21, 22 and 24 lie in places that show how far
// each moved.
void BoardTest::ArrangeTwoRowLanding()
{
    game.Reset();
    Fill(21,
        {
            "#..............", // 21
            ".#.............", // 22
            "#######.#######", // 23
            "#..............", // 24
            "#######.#######", // 25
        });
    Put(2, 22, 8); // fills column 8 of rows 22 to 25
    game.m_nNextShape = 15;
}

// Row 25 lacks only column 15, which the piece fills; rows 22 to 24 hold nothing but its other
// cells, so just one row is completed.
void BoardTest::ArrangeRowSpeedUpAndEnd()
{
    game.Reset();
    Fill(2, {".....#........."}); // moves down to (3, 6), under the new square
    Fill(25, {"##############."});
    Put(2, 22, 15);
    game.m_nNextShape = 15;
    game.m_nScore = 500;
}

// The piece's four cells are alone in row 25, so no row is completed that could shift the blocking
// cell.
void BoardTest::ArrangeNoRoomForTheNext()
{
    game.Reset();
    Fill(3, {"......#........"}); // (3, 7) lies under the new square
    Put(1, 25, 1);
    game.m_nNextShape = 15;
    game.m_nScore = 120;
    game.m_nSpeed = 5;
}

void BoardTest::ArrangeDropPastTheEnd()
{
    game.Reset();
    Fill(2,
        {
            ".....#.........", // 2: the new square's anchor cell is taken
            "...............", // 3
            ".....##........", // 4: and it cannot fall
        });
    Put(1, 25, 1);
    game.m_nNextShape = 15;
}

// Row 6 has its own gap at column 7. The square comes to rest on column 6 and covers that gap from
// above, so only row 5 becomes full.
void BoardTest::ArrangeRowAfterTheEnd()
{
    game.Reset();
    Fill(3,
        {
            "......#........", // 3: under the new square
            "...............", // 4
            "#####..########", // 5: the square fills the gap
            "######.########", // 6: and lands on this
        });
    Put(1, 25, 1);
    game.m_nNextShape = 15;
}

// The landing is the same for every case, one full row at the bottom; only score, mark and speed
// differ. They are set last because the game is reset first.
void BoardTest::Arrange(const SpeedCase& c)
{
    game.Reset();
    Fill(25, {"##############."});
    Put(2, 22, 15);
    game.m_nScore = c.scoreBefore;
    game.m_nLevelScore = c.markBefore;
    game.m_nSpeed = c.speedBefore;
}

void BoardTest::Arrange(const MoveCase& c)
{
    game.Reset();
    int row = c.pictureTop;
    for (std::string_view line : c.picture) {
        // Fill takes an initializer list, which cannot be made from a picture known only at run
        // time, so each line goes in as a list of one.
        Fill(row++, {line});
    }
    Put(c.code, c.row, c.column);
}

} // namespace engine_test
