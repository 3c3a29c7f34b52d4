#pragma once

#include <cstdint>

#include "engine/ShapeGenerator.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"

class CGameBoard;

// Paints the board: frame, well cells, preview box and status panel. It paints at once on
// the context it is given and keeps no picture of its own; the game record is the only
// memory of what is on screen.
class CBoardPainter {
public:
    CBoardPainter();
    virtual ~CBoardPainter() = default;

    // The next shape code, 1..19.
    int RandomShape();
    // How many shapes have been dealt since the board was made, the first next piece too.
    std::uint64_t PiecesDealt() const { return m_generator.Dealt(); }

    void DrawFrame(CDC& dc) const;
    int DrawCell(CDC& dc, int row, int column) const;
    int EraseCell(CDC& dc, int row, int column) const;
    void ErasePreview(CDC& dc) const;
    // Paints four preview cells (1..16); refuses and paints nothing if any is out of range.
    int DrawPreview(CDC& dc, int a, int b, int c, int d) const;
    void DrawStatus(CDC& dc, const CGameBoard& board) const;

    CBrush m_brBlock;
    CBrush m_brBack;

private:
    // There is one board in a run, so its own generator deals the run's sequence.
    engine::ShapeGenerator m_generator;
};
