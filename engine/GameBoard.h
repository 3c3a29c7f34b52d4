#pragma once

#include <array>

#include "engine/BoardPainter.h"
#include "engine/GameSettings.h"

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

// The game record: settings, the falling piece, the next piece, the well, speed, score and
// run state. The falling piece is part of the well: its four cells hold 1 like landed
// blocks, and every move takes it out, tests the new place and puts it back.
class CGameBoard : public CBoardPainter {
public:
    CGameBoard();
    ~CGameBoard() override = default;

    void Reset();
    void ResetPosition();
    void SetOffsets(int row1, int column1, int row2, int column2, int row3, int column3);
    int LoadShape();
    void NextPiece();
    int CanPlace(int row, int column) const;

    int PlacePiece(CDC& dc, int row, int column);
    int RemovePiece(CDC& dc, int row, int column);
    int ClearLines(CDC& dc);
    void RemoveLine(CDC& dc, int row);

    int DrawWell(CDC& dc) const;
    int DrawNext(CDC& dc) const;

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
    // Where this game's sounds go; a copy of the game has none.
    engine::SoundOutlet m_sounds;

private:
    // The four cells of the current shape with its anchor at (row, column), anchor first.
    std::array<std::array<int, 2>, 4> PieceCells(int row, int column) const;
};
