#pragma once

#include <array>
#include <cstdint>

#include "engine/GameBoard.h"
#include "engine/GameOutcome.h"
#include "engine/GameSettings.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"

// Paints a game: frame, well cells, preview box and status panel, and every change the play
// rules report, at once on the context it is given. It changes only what a change touched:
// a move erases the piece where it was and draws it where it is, a removed row moves the
// blocks above it down cell by cell. What the well looks like on screen is kept beside the
// game, so that the blocks moving down are the ones shown; a full repaint of the board
// takes it from the record again. Blocks are painted in the colour the game's settings hold
// when they are painted.
class CBoardPainter {
public:
    // Paints black blocks: a painter of no game's own.
    CBoardPainter();
    // Paints blocks in the colour `settings` hold, which must outlive the painter.
    explicit CBoardPainter(const CGameSettings& settings);

    void DrawFrame(CDC& dc) const;
    int DrawCell(CDC& dc, int row, int column) const;
    int EraseCell(CDC& dc, int row, int column) const;
    void ErasePreview(CDC& dc) const;
    // Paints four preview cells (1..16); refuses and paints nothing if any is out of range.
    int DrawPreview(CDC& dc, int a, int b, int c, int d) const;
    void DrawStatus(CDC& dc, const CGameBoard& board) const;
    // The occupied cells of the playfield; empty cells are left alone, so a caller that
    // needs a clean well paints the frame first.
    int DrawWell(CDC& dc, const CGameBoard& board);
    int DrawWell(CDC& dc, const WellGrid& well);
    // The preview box with the next piece in it.
    int DrawNext(CDC& dc, const CGameBoard& board) const;

    // The whole board as the window paints it when asked: frame, status and well. The
    // preview box stays empty until the next piece is dealt.
    void DrawBoard(CDC& dc, const CGameBoard& board);

    // The falling piece, where it stands.
    void DrawPiece(CDC& dc, const engine::PiecePlace& piece);
    // What a tick or an action did; `board` is the record as it left it.
    void Show(CDC& dc, const CGameBoard& board, const engine::PlayOutcome& play);
    void Show(CDC& dc, const CGameBoard& board, const engine::StepOutcome& step);

    // Takes the record's well as what is on screen, without painting: for a caller that
    // has painted the board some other way.
    void Follow(const CGameBoard& board);
    void Follow(const WellGrid& well);
    // The well as the board shows it.
    WellGrid Shown() const;

    CBrush m_brBack;

private:
    // The block colour as of now.
    CBrush BlockBrush() const;
    // Draws or erases a piece's cells, anchor first.
    void PaintPiece(CDC& dc, const engine::PiecePlace& piece, bool filled);
    void RemoveLine(CDC& dc, int row);
    void DrawStatus(CDC& dc, int score, int speed, bool running, bool paused) const;
    void DrawNextShape(CDC& dc, int shape) const;
    bool IsShown(int row, int column) const { return ((m_shown[row] >> column) & 1u) != 0; }
    void SetShown(int row, int column, bool shown);

    // The well as the board shows it, a row a word, bit c for column c: small, so that a
    // game's painter costs no more to keep than to use.
    std::array<std::uint32_t, kWellRows> m_shown{};
    // Where the block colour is read; none, black.
    const CGameSettings* m_settings = nullptr;
};
