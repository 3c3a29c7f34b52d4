#pragma once

// What the engine tests share: the shape catalogue as the game's rules give it, the board's
// pixel geometry, a readable journal of what was painted and which sounds were asked for (in
// the one order in which both happened), and a fixture that builds a well from a picture.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RecordingDC.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "platform/PlaySound.h"

namespace engine_test {

// ---- The catalogue --------------------------------------------------------------------------

struct CatalogueEntry {
    // The three cells besides the anchor as (row, column) offsets, in painting order.
    std::array<int, 6> offsets;
    // The preview cells (1..16, row by row in the 4 x 4 grid) in the order they are painted.
    std::array<int, 4> preview;
};

// Indexed by code - 1.
inline constexpr std::array<CatalogueEntry, 19> kShapes{{
    {{0, 1, 0, 2, 0, 3}, {5, 6, 7, 8}},    //  1 straight, lying
    {{1, 0, 2, 0, 3, 0}, {2, 6, 10, 14}},  //  2 straight, standing
    {{1, 0, 1, 1, 1, 2}, {6, 10, 11, 12}}, //  3 J
    {{0, 1, 1, 0, 2, 0}, {6, 7, 10, 14}},  //  4 J
    {{0, 1, 0, 2, 1, 2}, {5, 6, 7, 11}},   //  5 J
    {{1, 0, 2, 0, 2, -1}, {3, 7, 11, 10}}, //  6 J
    {{0, 1, 0, 2, -1, 2}, {9, 10, 11, 7}}, //  7 L
    {{1, 0, 2, 0, 2, 1}, {2, 6, 10, 11}},  //  8 L
    {{0, 1, 0, 2, 1, 0}, {6, 7, 8, 10}},   //  9 L
    {{0, 1, 1, 1, 2, 1}, {6, 7, 11, 15}},  // 10 L
    {{1, 0, 1, 1, 1, -1}, {6, 9, 10, 11}}, // 11 T
    {{1, 0, 1, 1, 2, 0}, {2, 6, 10, 7}},   // 12 T
    {{0, 1, 0, 2, 1, 1}, {5, 6, 7, 10}},   // 13 T
    {{1, 0, 2, 0, 1, -1}, {3, 7, 11, 6}},  // 14 T
    {{0, 1, 1, 0, 1, 1}, {6, 7, 10, 11}},  // 15 square
    {{1, 0, 1, 1, 2, 1}, {6, 10, 11, 15}}, // 16 S, standing
    {{0, 1, 1, -1, 1, 0}, {6, 7, 9, 10}},  // 17 S, lying
    {{1, 0, 0, 1, -1, 1}, {3, 7, 6, 10}},  // 18 Z, standing
    {{0, 1, 1, 2, 1, 1}, {5, 6, 10, 11}},  // 19 Z, lying
}};

const CatalogueEntry& Shape(int code);

using Cell = std::pair<int, int>; // row, column

// The four cells of a piece with its anchor at (row, column): anchor first, then the others.
std::array<Cell, 4> CellsOf(int code, int row, int column);

// The shape codes in the order a fresh game deals them.
inline constexpr std::array<int, 20> kDeal{
    4, 19, 8, 15, 18, 12, 3, 4, 2, 12, 6, 7, 7, 13, 6, 17, 13, 11, 2, 3};

// ---- Pixels ----------------------------------------------------------------------------------

inline constexpr win::COLORREF kBlockColour = 0x000000;
inline constexpr win::COLORREF kBackColour = 0xFFFFFF;

win::RECT WellCellRect(int row, int column);
win::RECT PreviewCellRect(int number);

// ---- Readable events -------------------------------------------------------------------------

using Events = std::vector<std::string>;

inline constexpr std::string_view kRunningWord = "运行中";
inline constexpr std::string_view kPausedWord = "已暂停";
inline constexpr std::string_view kStoppedWord = "已停止";

std::string Draw(int row, int column);
std::string Erase(int row, int column);
std::string PreviewCell(int number);
std::string Text(int x, int y, std::string_view text);
std::string Sound(std::string_view file);
inline const std::string kClearBackground = "clear background";
inline const std::string kClearPreview = "clear preview";
inline const std::string kClearStatus = "clear status";

Events DrawPiece(int code, int row, int column);
Events ErasePiece(int code, int row, int column);
// RemoveLine's first half: the row's cells erased from the right.
Events ClearRow(int row);
// The occupied cells of row - 1 (given left to right) move into row.
Events MoveDown(int row, std::initializer_list<int> columns);
Events Status(int score, int speed, std::string_view word);
// DrawNext for a code: the preview cleared, then its four cells.
Events Preview(int code);
Events Join(std::initializer_list<Events> parts);

// A painting call in the board's terms ("draw 3,4", "clear preview"); anything that is not a
// cell, a known area or a text keeps its raw description.
std::string Describe(const testing_support::PaintCall& call);
Events Describe(const std::vector<testing_support::PaintCall>& calls);

::testing::AssertionResult SameEvents(const Events& actual, const Events& expected);

// Records sound requests through a recording player, noting how many paint calls came
// before each, so paints and sounds can be read back as one sequence.
class Journal final : public platform::SoundPlayer {
public:
    explicit Journal(const testing_support::RecordingDC& dc) : m_dc(dc) { }

    bool Play(std::string_view sound, win::DWORD flags) override;

    Events Read() const;
    void Forget();

    testing_support::RecordingSoundPlayer recorded;

private:
    const testing_support::RecordingDC& m_dc;
    std::vector<std::size_t> m_paintsBefore;
};

// ---- The fixture -----------------------------------------------------------------------------

using Picture = std::vector<std::string>;
using Operation = int (CGameControl::*)(CDC&, CGameBoard&) const;

class BoardTest : public ::testing::Test {
protected:
    // The game's sounds go to the journal, as the window's go to its player.
    BoardTest() { game.m_sounds.Connect(&journal); }

    // Playfield rows as they look on screen, '#' occupied and '.' free, 15 columns each,
    // written into the well from firstRow downwards.
    void Fill(int firstRow, std::initializer_list<std::string_view> rows);
    Picture Rows(int firstRow, int lastRow) const;
    // A running game whose falling piece is the given code at (row, column).
    void Put(int code, int row, int column);
    // Runs a play operation; every one of them answers 1.
    void Run(Operation operation);
    Events Painted() const { return journal.Read(); }
    void Forget();

    CGameBoard game;
    CGameControl control;
    testing_support::RecordingDC dc;
    Journal journal{dc};
};

} // namespace engine_test
