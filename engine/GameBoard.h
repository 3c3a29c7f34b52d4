#pragma once

#include <array>
#include <cstdint>

#include "engine/GameOutcome.h"
#include "engine/GameSettings.h"
#include "engine/ShapeGenerator.h"

// The well is 29 rows by 19 columns, row 0 at the top. The playfield is rows 1..25 by
// columns 1..15; the rest is wall, one cell thick at the top and left and three at the
// bottom and right, so every cell a piece operation looks at lies inside the grid.
inline constexpr int kWellRows = 29;
inline constexpr int kWellColumns = 19;
inline constexpr int kFieldRows = 25;
inline constexpr int kFieldColumns = 15;
inline constexpr int kStartRow = 2;
inline constexpr int kStartColumn = 6;

using WellGrid = std::array<std::array<int, kWellColumns>, kWellRows>;

namespace engine {

// The rows a landing removed: bit r for row r.
struct ClearedRows {
    std::uint32_t rows = 0;

    int Count() const;
    // What they score in lines: n rows count n, and from three rows on 2n - 2.
    int Lines() const;
};

} // namespace engine

// The game record, a plain value: settings, the falling piece, the next piece, the well,
// speed, score, run state and the deal. The falling piece is part of the well: its four
// cells hold 1 like landed blocks, and every move takes it out, tests the new place and puts
// it back. Copying a record copies the game and its deal, and nothing else: a copy can be
// played on to look ahead, and nobody sees or hears it.
class CGameBoard {
public:
    CGameBoard();

    // A well with nothing in it: the walls around an empty playfield.
    static WellGrid EmptyWell();

    void Reset();
    void ResetPosition();
    void SetOffsets(int row1, int column1, int row2, int column2, int row3, int column3);
    int LoadShape();
    void NextPiece();
    int CanPlace(int row, int column) const;

    int PlacePiece(int row, int column);
    int RemovePiece(int row, int column);
    engine::ClearedRows ClearLines();
    void RemoveLine(int row);

    // The next shape code, 1..19.
    int RandomShape();

    // The falling piece as it stands.
    engine::PiecePlace Piece() const;

    int m_nNextShape = 0;
    std::array<int, 6> m_nOffset{};
    int m_nShape = 0;
    CGameSettings m_settings;
    WellGrid m_nWell{};
    int m_nSpeed = 0;
    int m_nScore = 0;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_bRunning = 0;
    int m_bPaused = 0;
    int m_nLevelScore = 0;

private:
    // The four cells of the current shape with its anchor at (row, column), anchor first.
    std::array<std::array<int, 2>, 4> PieceCells(int row, int column) const;

    // The run's one sequence of shapes: every game of a run deals from where the last left off.
    engine::ShapeGenerator m_generator;
};
