#include "engine/BoardPainter.h"

#include <string>

#include "engine/BoardLayout.h"
#include "engine/GameBoard.h"

namespace layout = engine::layout;
namespace words = res::board;

namespace {

constexpr win::COLORREF kBlack = 0x000000;
constexpr win::COLORREF kWhite = 0xFFFFFF;
constexpr int kShapeCount = 19;

void DrawText(CDC& dc, int x, int y, std::string_view text)
{
    dc.TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

void DrawText(CDC& dc, const layout::Text& text) { DrawText(dc, text.x, text.y, text.text); }

// A label and a number as one text; built to its length, so it never outgrows a buffer.
std::string Labelled(std::string_view label, int value)
{
    std::string text(label);
    text += std::to_string(value);
    return text;
}

bool IsPreviewCell(int number) { return number >= 1 && number <= 16; }

} // namespace

CBoardPainter::CBoardPainter()
{
    // The block brush starts black, whatever colour the settings will hold.
    m_brBlock.CreateSolidBrush(kBlack);
    m_brBack.CreateSolidBrush(kWhite);
}

int CBoardPainter::RandomShape() { return m_generator.Next() % kShapeCount + 1; }

void CBoardPainter::DrawFrame(CDC& dc) const
{
    dc.FillRect(layout::kBackground, m_brBack);
    const auto& well = layout::kWellOutline;
    dc.Rectangle(well.left, well.top, well.right, well.bottom);
    const auto& preview = layout::kPreviewOutline;
    dc.Rectangle(preview.left, preview.top, preview.right, preview.bottom);
    DrawText(dc, layout::kTitle);
    DrawText(dc, layout::kMaker);
    DrawText(dc, layout::kAddress);
}

int CBoardPainter::DrawCell(CDC& dc, int row, int column) const
{
    dc.FillRect(layout::WellCell(row, column), m_brBlock);
    return 1;
}

int CBoardPainter::EraseCell(CDC& dc, int row, int column) const
{
    dc.FillRect(layout::WellCell(row, column), m_brBack);
    return 1;
}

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
    for (int number : cells) {
        dc.FillRect(layout::PreviewCell(number), m_brBlock);
    }
    return 1;
}

void CBoardPainter::DrawStatus(CDC& dc, const CGameBoard& board) const
{
    dc.FillRect(layout::kStatusPanel, m_brBack);
    DrawText(dc, layout::kRule1);
    DrawText(dc, layout::kRule2);
    DrawText(dc, layout::kScoreX, layout::kScoreY, Labelled(words::kScoreLabel, board.m_nScore));
    DrawText(dc, layout::kSpeedX, layout::kSpeedY, Labelled(words::kSpeedLabel, board.m_nSpeed));
    DrawText(dc, layout::kStateLabel);
    // Running wins over paused should both ever be set.
    const std::string_view state = board.m_bRunning ? words::kRunning
        : board.m_bPaused                           ? words::kPaused
                                                    : words::kStopped;
    DrawText(dc, layout::kStateWordX, layout::kStateWordY, state);
}
