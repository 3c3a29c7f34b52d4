#include "window/HintOutline.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/BoardLayout.h"
#include "engine/GameBoard.h"
#include "engine/ShapeCatalogue.h"

namespace window {

namespace {

// The part of the view a cell takes: 19 x 19 pixels.
QRect CellRect(const engine::Cell& cell)
{
    const win::RECT r = engine::layout::WellCell(cell.row, cell.column);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QRegion Covering(const std::vector<engine::Cell>& cells)
{
    QRegion region;
    for (const engine::Cell& cell : cells) {
        region += CellRect(cell);
    }
    return region;
}

// The cells of the landing the computer would choose, less those of the falling piece.
std::vector<engine::Cell> Outlined(player::ComputerPlayer& computer, const CGameBoard& game)
{
    if (game.m_bRunning == 0 || game.m_bPaused != 0) {
        return {};
    }
    // The computer keeps its choice while the piece can still get there, as when it plays.
    computer.NextAction(game);
    const std::optional<player::PiecePosition> target = computer.Target();
    const engine::ShapeEntry* shape = target ? engine::FindShape(target->shape) : nullptr;
    if (shape == nullptr) {
        return {};
    }
    const auto& o = shape->offsets;
    const int r = target->row;
    const int c = target->column;
    const std::array<engine::Cell, 4> landing{
        {{r, c}, {r + o[0], c + o[1]}, {r + o[2], c + o[3]}, {r + o[4], c + o[5]}}};
    const auto piece = game.Piece().Cells();
    std::vector<engine::Cell> cells;
    std::copy_if(landing.begin(), landing.end(), std::back_inserter(cells),
        [&piece](const engine::Cell& cell) {
            return std::find(piece.begin(), piece.end(), cell) == piece.end();
        });
    return cells;
}

// WCAG's relative luminance of an 8-bit sRGB colour.
double Luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green())
        + 0.0722 * linear(colour.blue());
}

} // namespace

QRegion HintOutline::Follow(const CGameBoard& game)
{
    std::vector<engine::Cell> cells = m_on ? Outlined(m_player, game) : std::vector<engine::Cell>{};
    if (cells == m_cells) {
        return {};
    }
    const QRegion changed = Covering(m_cells) + Covering(cells);
    m_cells = std::move(cells);
    return changed;
}

void HintOutline::Paint(QPainter& painter, win::COLORREF block) const
{
    const QColor colour = OutlineColour(block);
    for (const engine::Cell& cell : m_cells) {
        // A frame two pixels wide, a pixel inside the cell: hollow where a block is solid.
        const QRect outer = CellRect(cell).adjusted(1, 1, -1, -1);
        const QRect inner = outer.adjusted(2, 2, -2, -2);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), 2)), colour);
        painter.fillRect(
            QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), 2)), colour);
        painter.fillRect(
            QRect(QPoint(outer.left(), inner.top()), QSize(2, inner.height())), colour);
        painter.fillRect(
            QRect(QPoint(inner.right() + 1, inner.top()), QSize(2, inner.height())), colour);
    }
}

QColor OutlineColour(win::COLORREF block)
{
    const QColor colour(static_cast<int>(block & 0xFF), static_cast<int>((block >> 8) & 0xFF),
        static_cast<int>((block >> 16) & 0xFF));
    // A contrast of 3:1 with white, as lines and shapes need to be told apart.
    const double contrast = 1.05 / (Luminance(colour) + 0.05);
    return contrast >= 3.0 ? colour : QColor(0x40, 0x40, 0x40);
}

} // namespace window
