/*
 * Turns the well, the score and state, and the reported steps into rectangles and text on the
 * given context. m_shown keeps a bit per well cell and links two ways of painting: DrawWell
 * reloads it from a grid, while Show updates it step by step through PaintPiece and RemoveLine.
 * RemoveLine shifts rows by those bits and not by the game record, because the record already
 * stands at the end of an outcome while its earlier steps are being shown. Steps must therefore be
 * shown in the order they were played, on a picture that matches m_shown.
 */
#include "engine/BoardPainter.h"

#include <string>

#include "engine/BoardLayout.h"
#include "engine/ShapeCatalogue.h"
#include "platform/Translate.h"

namespace layout = engine::layout;
namespace words = res::board;

namespace {

constexpr win::COLORREF kBlack = 0x000000;
constexpr win::COLORREF kWhite = 0xFFFFFF;

void DrawText(CDC& dc, int x, int y, std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    dc.TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

// The board's own words are shown in the player's language.
void DrawWords(CDC& dc, int x, int y, std::string_view words)
{
    DrawText(dc, x, y, platform::Tr(words));
}

void DrawWords(CDC& dc, const layout::Text& text) { DrawWords(dc, text.x, text.y, text.text); }

// A label and a number as one text; built to its length, so it never outgrows a buffer.
std::string Labelled(std::string_view label, int value)
{
    std::string text(platform::Tr(label));
    text += std::to_string(value);
    return text;
}

bool IsPreviewCell(int number) { return number >= 1 && number <= 16; }

} // namespace

// One white brush serves both the background and erasing, so an erased cell looks like one never
// filled.
CBoardPainter::CBoardPainter() { m_brBack.CreateSolidBrush(kWhite); }

// Delegates first so that the white brush exists here too, then keeps only the address of the
// settings.
CBoardPainter::CBoardPainter(const CGameSettings& settings) : CBoardPainter()
{
    m_settings = &settings;
}

// Builds a new brush at each call, so a changed colour takes effect with the next cell painted;
// cells already on screen keep the old one.
CBrush CBoardPainter::BlockBrush() const
{
    CBrush block;
    block.CreateSolidBrush(m_settings != nullptr ? m_settings->m_crBlock : kBlack);
    return block;
}

void CBoardPainter::DrawFrame(CDC& dc) const
{
    // The fill covers the whole view, so it has to precede the outlines and whatever a caller adds
    // afterwards.
    dc.FillRect(layout::kBackground, m_brBack);
    const auto& well = layout::kWellOutline;
    dc.Rectangle(well.left, well.top, well.right, well.bottom);
    const auto& preview = layout::kPreviewOutline;
    dc.Rectangle(preview.left, preview.top, preview.right, preview.bottom);
    DrawWords(dc, layout::kTitle);
    DrawWords(dc, layout::kMaker);
    DrawWords(dc, layout::kAddress);
}

// Only paints: callers pair it with SetShown when the cell's state changes, or a later RemoveLine
// would move the wrong cells. Row 2, column 6 gives the rectangle 120, 80, 139, 99.
int CBoardPainter::DrawCell(CDC& dc, int row, int column) const
{
    dc.FillRect(layout::WellCell(row, column), BlockBrush());
    return 1;
}

int CBoardPainter::EraseCell(CDC& dc, int row, int column) const
{
    dc.FillRect(layout::WellCell(row, column), m_brBack);
    return 1;
}

// The area lies just inside the outline, 340 to 420 against 338 to 421 across, so the box keeps
// its border.
void CBoardPainter::ErasePreview(CDC& dc) const { dc.FillRect(layout::kPreviewArea, m_brBack); }

int CBoardPainter::DrawPreview(CDC& dc, int a, int b, int c, int d) const
{
    // All four are checked before anything is painted.
    const int cells[] = {a, b, c, d};
    for (int number : cells) {
        if (!IsPreviewCell(number)) {
            return 0;
        }
    }
    const CBrush block = BlockBrush();
    for (int number : cells) {
        // Number 6 has q = 1 and k = 2, which puts it in the second row and second column, at 360,
        // 80, 379, 99.
        dc.FillRect(layout::PreviewCell(number), block);
    }
    return 1;
}

void CBoardPainter::DrawStatus(CDC& dc, const CGameBoard& board) const
{
    DrawStatus(dc, board.m_nScore, board.m_nSpeed, board.m_bRunning != 0, board.m_bPaused != 0);
}

void CBoardPainter::DrawStatus(CDC& dc, int score, int speed, bool running, bool paused) const
{
    // Cleared first because the numbers and the state word vary in length, and remains of the old
    // text would stay visible.
    dc.FillRect(layout::kStatusPanel, m_brBack);
    DrawWords(dc, layout::kRule1);
    DrawWords(dc, layout::kRule2);
    DrawText(dc, layout::kScoreX, layout::kScoreY, Labelled(words::kScoreLabel, score));
    DrawText(dc, layout::kSpeedX, layout::kSpeedY, Labelled(words::kSpeedLabel, speed));
    DrawWords(dc, layout::kStateLabel);
    // Running wins over paused should both ever be set.
    const std::string_view state = running ? words::kRunning
        : paused                           ? words::kPaused
                                           : words::kStopped;
    DrawWords(dc, layout::kStateWordX, layout::kStateWordY, state);
}

int CBoardPainter::DrawWell(CDC& dc, const CGameBoard& board)
{
    return DrawWell(dc, board.m_nWell);
}

int CBoardPainter::DrawWell(CDC& dc, const WellGrid& well)
{
    // Taking over the grid before painting lets the loop below and later line removals work from
    // the same bits. Wall cells are taken over too, but the loop leaves them out.
    Follow(well);
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (IsShown(row, column)) {
                DrawCell(dc, row, column);
            }
        }
    }
    return 1;
}

int CBoardPainter::DrawNext(CDC& dc, const CGameBoard& board) const
{
    DrawNextShape(dc, board.m_nNextShape);
    return 1;
}

void CBoardPainter::DrawNextShape(CDC& dc, int shape) const
{
    // Erasing comes before the lookup, so a code without a catalogue entry leaves an empty box
    // instead of the previous piece.
    ErasePreview(dc);
    if (const engine::ShapeEntry* entry = engine::FindShape(shape)) {
        const auto& p = entry->preview;
        DrawPreview(dc, p[0], p[1], p[2], p[3]);
    }
}

void CBoardPainter::DrawBoard(CDC& dc, const CGameBoard& board)
{
    DrawFrame(dc);
    DrawStatus(dc, board);
    // Besides painting, this reloads m_shown from the record, so any difference between the two
    // ends here.
    DrawWell(dc, board);
}

void CBoardPainter::DrawPiece(CDC& dc, const engine::PiecePlace& piece)
{
    PaintPiece(dc, piece, true);
}

void CBoardPainter::PaintPiece(CDC& dc, const engine::PiecePlace& piece, bool filled)
{
    for (const engine::Cell& cell : piece.Cells()) {
        if (filled) {
            DrawCell(dc, cell.row, cell.column);
        } else {
            EraseCell(dc, cell.row, cell.column);
        }
        // The falling piece is noted like a landed block, just as its cells hold 1 in the record's
        // well.
        SetShown(cell.row, cell.column, filled);
    }
}

// Makes the same walk as CGameBoard::RemoveLine, but over the shown bits. With row 25 removed, row
// 24 moves into 25, then 23 into 24, and so on up to row 1 into 2. Each target row is already
// empty when its turn comes, so only filled cells need painting.
void CBoardPainter::RemoveLine(CDC& dc, int row)
{
    for (int column = kFieldColumns; column >= 1; --column) {
        SetShown(row, column, false);
        EraseCell(dc, row, column);
    }
    for (int r = row; r >= 2; --r) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (IsShown(r - 1, column)) {
                SetShown(r, column, true);
                DrawCell(dc, r, column);
                SetShown(r - 1, column, false);
                EraseCell(dc, r - 1, column);
            }
        }
    }
}

void CBoardPainter::Follow(const CGameBoard& board) { Follow(board.m_nWell); }

void CBoardPainter::Follow(const WellGrid& well)
{
    for (int row = 0; row < kWellRows; ++row) {
        std::uint32_t bits = 0;
        for (int column = 0; column < kWellColumns; ++column) {
            // A nonzero cell sets the bit of its column; the 19 columns fit in one 32-bit word.
            bits |= well[row][column] != 0 ? std::uint32_t{1} << column : 0;
        }
        m_shown[row] = bits;
    }
}

WellGrid CBoardPainter::Shown() const
{
    WellGrid well{};
    for (int row = 0; row < kWellRows; ++row) {
        for (int column = 0; column < kWellColumns; ++column) {
            well[row][column] = IsShown(row, column) ? 1 : 0;
        }
    }
    return well;
}

void CBoardPainter::SetShown(int row, int column, bool shown)
{
    const std::uint32_t bit = std::uint32_t{1} << column;
    m_shown[row] = shown ? m_shown[row] | bit : m_shown[row] & ~bit;
}

// The record is already past all these steps, so score, speed and next shape are read from each
// step instead.
void CBoardPainter::Show(CDC& dc, const CGameBoard& board, const engine::PlayOutcome& play)
{
    for (const engine::StepOutcome& step : play.Steps()) {
        Show(dc, board, step);
    }
}

void CBoardPainter::Show(CDC& dc, const CGameBoard& board, const engine::StepOutcome& step)
{
    // The piece is always taken out and put back, where it went or where it stayed.
    PaintPiece(dc, step.from, false);
    DrawPiece(dc, step.to);
    if (!step.landed) {
        return;
    }
    // Rows go in ascending order, as ClearLines found them: removing row 24 shifts only what lies
    // above it, so bit 25 still names the right row.
    for (int row = 1; row <= kFieldRows; ++row) {
        if ((step.clearedRows >> row) & 1u) {
            RemoveLine(dc, row);
        }
    }
    const bool paused = board.m_bPaused != 0;
    // A landing without points changes neither score nor speed, so the panel can stay as it is.
    if (step.points != 0) {
        DrawStatus(dc, step.score, step.speed, step.wasRunning, paused);
    }
    // If the same landing also scored, this repaints the panel with the running state taken away.
    if (step.ended) {
        DrawStatus(dc, step.score, step.speed, false, paused);
    }
    // The new piece is drawn after the removals; drawn earlier, its cells would be in m_shown and
    // slide down with the rows.
    DrawPiece(dc, step.dealt);
    DrawNextShape(dc, step.nextShape);
}
