#include "engine/GameBoard.h"

#include "engine/GameRules.h"
#include "engine/ShapeCatalogue.h"

namespace {

constexpr int kFullRow = kFieldColumns;

} // namespace

CGameBoard::CGameBoard()
{
    m_nNextShape = RandomShape();
    namespace rules = engine::rules;
    m_settings.m_nStartSpeed = rules::kDefaultStartSpeed;
    m_settings.m_nKeyDown = rules::kDefaultKeyDown;
    m_settings.m_nKeyLeft = rules::kDefaultKeyLeft;
    m_settings.m_nKeyRight = rules::kDefaultKeyRight;
    m_settings.m_nKeyRotate = rules::kDefaultKeyRotate;
    m_settings.m_crBlock = rules::kDefaultBlockColor;
    m_settings.m_bSound = rules::kDefaultSoundOn;
    m_settings.m_strOperWav = CString(rules::kDefaultOperWav);
    m_settings.m_strAddWav = CString(rules::kDefaultAddWav);
    m_settings.m_strPassWav = CString(rules::kDefaultPassWav);
    m_settings.m_strOverWav = CString(rules::kDefaultOverWav);
    Reset();
}

void CGameBoard::Reset()
{
    m_nScore = 0;
    m_nRow = kStartRow;
    m_nCol = kStartColumn;
    m_bRunning = 0;
    m_bPaused = 0;
    m_nLevelScore = 0;
    m_nSpeed = m_settings.m_nStartSpeed;
    for (int column = 0; column < kWellColumns; ++column) {
        for (int row : {0, 26, 27, 28}) {
            m_nWell[row][column] = 1;
        }
    }
    for (auto& row : m_nWell) {
        for (int column : {0, 16, 17, 18}) {
            row[column] = 1;
        }
    }
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            m_nWell[row][column] = 0;
        }
    }
}

void CGameBoard::ResetPosition()
{
    m_nRow = kStartRow;
    m_nCol = kStartColumn;
}

void CGameBoard::SetOffsets(int row1, int column1, int row2, int column2, int row3, int column3)
{
    m_nOffset = {row1, column1, row2, column2, row3, column3};
}

int CGameBoard::LoadShape()
{
    const engine::ShapeEntry* shape = engine::FindShape(m_nShape);
    if (shape == nullptr) {
        return 0;
    }
    const auto& o = shape->offsets;
    SetOffsets(o[0], o[1], o[2], o[3], o[4], o[5]);
    return 1;
}

void CGameBoard::NextPiece()
{
    m_nShape = m_nNextShape;
    m_nNextShape = RandomShape();
    LoadShape();
}

std::array<std::array<int, 2>, 4> CGameBoard::PieceCells(int row, int column) const
{
    return {{{row, column}, {row + m_nOffset[0], column + m_nOffset[1]},
        {row + m_nOffset[2], column + m_nOffset[3]}, {row + m_nOffset[4], column + m_nOffset[5]}}};
}

int CGameBoard::CanPlace(int row, int column) const
{
    int sum = 0;
    for (const auto& [r, c] : PieceCells(row, column)) {
        sum += m_nWell[r][c];
    }
    return sum < 1 ? 1 : 0;
}

int CGameBoard::PlacePiece(CDC& dc, int row, int column)
{
    const auto cells = PieceCells(row, column);
    for (const auto& [r, c] : cells) {
        DrawCell(dc, r, c);
    }
    for (const auto& [r, c] : cells) {
        m_nWell[r][c] = 1;
    }
    return 1;
}

int CGameBoard::RemovePiece(CDC& dc, int row, int column)
{
    const auto cells = PieceCells(row, column);
    for (const auto& [r, c] : cells) {
        EraseCell(dc, r, c);
    }
    for (const auto& [r, c] : cells) {
        m_nWell[r][c] = 0;
    }
    return 1;
}

int CGameBoard::ClearLines(CDC& dc)
{
    // Scanning downwards works because removing a row moves only the rows above it: the
    // rows still to be scanned stay as they were, so every full row is found exactly once.
    int removed = 0;
    int extra = 0;
    for (int row = 1; row <= kFieldRows; ++row) {
        int sum = 0;
        for (int column = 1; column <= kFieldColumns; ++column) {
            sum += m_nWell[row][column];
        }
        if (sum == kFullRow) {
            ++removed;
            RemoveLine(dc, row);
            m_sounds.Request(m_settings, m_settings.m_strAddWav);
            ++extra;
        }
    }
    // Three or more rows at once earn a bonus: n rows score 2n - 2 from three rows on.
    extra = extra > 2 ? extra - 2 : 0;
    return removed + extra;
}

void CGameBoard::RemoveLine(CDC& dc, int row)
{
    for (int column = kFieldColumns; column >= 1; --column) {
        m_nWell[row][column] = 0;
        EraseCell(dc, row, column);
    }
    // Each target row is empty when the row above moves into it, so only occupied cells
    // need to move.
    for (int r = row; r >= 2; --r) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (m_nWell[r - 1][column] == 1) {
                m_nWell[r][column] = 1;
                DrawCell(dc, r, column);
                m_nWell[r - 1][column] = 0;
                EraseCell(dc, r - 1, column);
            }
        }
    }
}

int CGameBoard::DrawWell(CDC& dc) const
{
    // Empty cells are left alone: a caller that needs a clean well paints the frame first.
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (m_nWell[row][column] != 0) {
                DrawCell(dc, row, column);
            }
        }
    }
    return 1;
}

int CGameBoard::DrawNext(CDC& dc) const
{
    ErasePreview(dc);
    if (const engine::ShapeEntry* shape = engine::FindShape(m_nNextShape)) {
        const auto& p = shape->preview;
        DrawPreview(dc, p[0], p[1], p[2], p[3]);
    }
    return 1;
}
