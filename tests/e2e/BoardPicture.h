#pragma once

// Reads the game board off a screenshot: where the board is, which well and preview cells
// are filled, and the pixels of the status panel's state word. The board is found by its
// well outline, so the reading needs no knowledge of the window's bars.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace e2e {

// A cell of the well as (row, column), row 1 at the top and column 1 at the left.
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

class BoardPicture {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 15;

    explicit BoardPicture(QImage screenshot);

    const QImage& Image() const { return m_screenshot; }

    // The board's top-left corner on the screen, if the well outline is there.
    std::optional<QPoint> Origin() const { return m_origin; }

    // The well row by row from the top: '#' for a filled cell, '.' for an empty one and '?'
    // for one that is neither (half painted, or painted in another colour).
    std::string WellText() const;
    Cells FilledCells() const;
    // Whether every cell is cleanly filled or cleanly empty.
    bool Settled() const;

    // The numbers (1 to 16, row by row) of the filled cells of the next-piece preview.
    std::set<int> PreviewCells() const;

    // The status panel's state word ("运行中", "已暂停", "已停止").
    QImage StateWord() const;

private:
    enum class Fill { Empty, Filled, Mixed };
    Fill CellFill(QRect boardRect) const;
    char WellCell(int row, int column) const;

    QImage m_screenshot;
    std::optional<QPoint> m_origin;
};

// The cells of a piece moved by some rows down and some columns right.
Cells Moved(const Cells& cells, int rows, int columns = 0);
// How many rows lower than `start` the filled cells lie, if they are exactly the piece of
// `start` moved straight down.
std::optional<int> RowsBelow(const Cells& filled, const Cells& start);

} // namespace e2e
