/*
 * Reads the state of the game board out of a screenshot by its pixels alone. The constructor
 * searches once for the black outline of the well and keeps the board's origin, which stays empty
 * if no outline is found. Later queries shift fixed rectangles from board coordinates by that
 * origin, and a cell counts as filled or empty only if its pixels are all black or all white. The
 * text, the filled cells and the settled check all build on the reading of a single cell. Two free
 * functions then compare sets of cells to tell how far a shape has dropped.
 */
#include "BoardPicture.h"

#include <utility>

namespace e2e {

namespace {

// The board's layout in its own pixels. The well outline is a one-pixel black frame of
// 303 x 503 pixels; its top-left corner lies at (18, 58).
constexpr QPoint kWellOutline{18, 58};
constexpr QSize kWellOutlineSize{303, 503};
// Cells are 19 pixels square on a pitch of 20.
constexpr int kPitch = 20;
constexpr int kCellSize = 19;
// In board pixels, to the right of the well, whose outline ends at x = 320.
constexpr QRect kStateWord{380, 200, 60, 26};

// Matched exactly, so a cell drawn in any other block colour does not count as filled.
constexpr QRgb kBlock = 0x000000; // the block colour the program starts with
constexpr QRgb kBackground = 0xFFFFFF;

// Masks off the alpha byte, so opaque black 0xFF000000 equals kBlock. A point outside the image
// gives false, which lets callers probe past the edges.
bool Is(const QImage& image, int x, int y, QRgb colour)
{
    return image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour;
}

bool IsWellOutlineAt(const QImage& image, int left, int top)
{
    // The last column inside the frame: left 18 gives 18 + 303 - 1 = 320.
    const int right = left + kWellOutlineSize.width() - 1;
    const int bottom = top + kWellOutlineSize.height() - 1;
    // Cheap tests first: corners black, white just inside, not black just outside.
    if (!Is(image, right, top, kBlock) || !Is(image, left, bottom, kBlock)
        || !Is(image, right, bottom, kBlock) || !Is(image, left + 1, top + 1, kBackground)
        || Is(image, left - 1, top, kBlock) || Is(image, right + 1, top, kBlock)) {
        return false;
    }
    // The corners alone could match by chance, so every pixel of the four sides must be black; a
    // single covered pixel rejects the frame.
    for (int x = left; x <= right; ++x) {
        if (!Is(image, x, top, kBlock) || !Is(image, x, bottom, kBlock)) {
            return false;
        }
    }
    for (int y = top; y <= bottom; ++y) {
        if (!Is(image, left, y, kBlock) || !Is(image, right, y, kBlock)) {
            return false;
        }
    }
    return true;
}

std::optional<QPoint> FindOrigin(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Is(image, x, y, kBlock) && IsWellOutlineAt(image, x, y)) {
                // An outline found at (118, 158) puts the origin at (100, 100). The scan goes row
                // by row, so the topmost match wins, then the leftmost.
                return QPoint(x, y) - kWellOutline;
            }
        }
    }
    return std::nullopt;
}

// Rows and columns count from 1: cell (1, 1) starts at (20, 60), just inside the outline, and row
// 2, column 3 at (60, 80).
QRect WellCellRect(int row, int column)
{
    return {kPitch * column, kPitch * row + 40, kCellSize, kCellSize};
}

// Cells are numbered from 1, four to a row. Number 4 gives q = 0, k = 4 and lies at (400, 60);
// number 6 gives q = 1, k = 2 and lies at (360, 80).
QRect PreviewCellRect(int number)
{
    const int q = (number - 1) / 4;
    const int k = number - 4 * q;
    return {kPitch * k + 320, kPitch * q + 60, kCellSize, kCellSize};
}

} // namespace

// The search reads the member, not the parameter, which has been moved from by then. The class
// must therefore declare m_screenshot before m_origin.
BoardPicture::BoardPicture(QImage screenshot)
    : m_screenshot(std::move(screenshot)), m_origin(FindOrigin(m_screenshot))
{ }

BoardPicture::Fill BoardPicture::CellFill(QRect boardRect) const
{
    const QRect rect = boardRect.translated(m_origin.value_or(QPoint()));
    int filled = 0;
    int empty = 0;
    // QRect's right and bottom are the last pixels inside it, hence <= in both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            filled += Is(m_screenshot, x, y, kBlock) ? 1 : 0;
            empty += Is(m_screenshot, x, y, kBackground) ? 1 : 0;
        }
    }
    const int all = rect.width() * rect.height();
    // One stray pixel out of the 361 makes a cell Mixed, and so does any part that lies outside
    // the image, since it counts as neither colour.
    return filled == all ? Fill::Filled : empty == all ? Fill::Empty : Fill::Mixed;
}

char BoardPicture::WellCell(int row, int column) const
{
    switch (CellFill(WellCellRect(row, column))) {
    case Fill::Filled:
        return '#';
    case Fill::Empty:
        return '.';
    case Fill::Mixed:
        break;
    }
    return '?';
}

std::string BoardPicture::WellText() const
{
    if (!m_origin) {
        return "(no board on the screen)\n";
    }
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            text += WellCell(row, column);
        }
        text += '\n';
    }
    return text;
}

Cells BoardPicture::FilledCells() const
{
    Cells cells;
    if (m_origin) {
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                // Cells that read '?' are left out just like empty ones; Settled tells whether
                // there are any.
                if (WellCell(row, column) == '#') {
                    cells.emplace(row, column);
                }
            }
        }
    }
    return cells;
}

// The origin has to be tested too, because the text for a missing board contains no '?'.
bool BoardPicture::Settled() const { return m_origin && WellText().find('?') == std::string::npos; }

std::set<int> BoardPicture::PreviewCells() const
{
    std::set<int> cells;
    if (m_origin) {
        for (int number = 1; number <= 16; ++number) {
            if (CellFill(PreviewCellRect(number)) == Fill::Filled) {
                cells.insert(number);
            }
        }
    }
    return cells;
}

QImage BoardPicture::StateWord() const
{
    // Gives a null image when no board was found.
    return m_origin ? m_screenshot.copy(kStateWord.translated(*m_origin)) : QImage();
}

Cells Moved(const Cells& cells, int rows, int columns)
{
    Cells moved;
    for (const auto& [row, column] : cells) {
        moved.emplace(row + rows, column + columns);
    }
    return moved;
}

std::optional<int> RowsBelow(const Cells& filled, const Cells& start)
{
    if (filled.empty() || start.empty()) {
        return std::nullopt;
    }
    // The sets are ordered by row first, so their first cells are in a top row of each.
    const int rows = filled.begin()->first - start.begin()->first;
    // The first cells give only a candidate distance; the whole shape must match after the move,
    // so a turned shape or extra blocks give no answer, nor does a shape above its start.
    if (rows < 0 || Moved(start, rows) != filled) {
        return std::nullopt;
    }
    return rows;
}

} // namespace e2e
