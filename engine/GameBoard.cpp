/*
 * Holds the state of one game and the grid operations its moves are built from. Walls and blocks
 * are both stored as 1, so one sum over four cells tests for either. A move takes the piece out
 * before testing the new place, since its own cells would otherwise block it. The tests and
 * changes all go through m_nOffset, so LoadShape has to follow a change of m_nShape before the
 * piece is tested or placed.
 */
#include "engine/GameBoard.h"

#include <bit>

#include "engine/GameRules.h"
#include "engine/ShapeCatalogue.h"

namespace {

constexpr int kFullRow = kFieldColumns;

} // namespace

CGameBoard::CGameBoard()
{
    // Drawn ahead so that the first NextPiece already has a shape to bring into play.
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
    // Has to follow the settings, because it copies m_nStartSpeed into m_nSpeed.
    Reset();
}

// Leaves the settings, the next shape and the generator alone, so a new game carries on the same
// deal.
void CGameBoard::Reset()
{
    m_nScore = 0;
    m_nRow = kStartRow;
    m_nCol = kStartColumn;
    m_bRunning = 0;
    m_bPaused = 0;
    m_nLevelScore = 0;
    m_nSpeed = m_settings.m_nStartSpeed;
    m_nWell = EmptyWell();
}

WellGrid CGameBoard::EmptyWell()
{
    WellGrid well{};
    for (int column = 0; column < kWellColumns; ++column) {
        // These rows, and the columns below, are the field size plus 1 up to the last index,
        // written out as numbers; a change to the size constants must be repeated here.
        for (int row : {0, 26, 27, 28}) {
            well[row][column] = 1;
        }
    }
    for (auto& row : well) {
        for (int column : {0, 16, 17, 18}) {
            row[column] = 1;
        }
    }
    return well;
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
    // An unknown code answers 0 and leaves the previous offsets in force.
    const engine::ShapeEntry* shape = engine::FindShape(m_nShape);
    if (shape == nullptr) {
        return 0;
    }
    const auto& o = shape->offsets;
    SetOffsets(o[0], o[1], o[2], o[3], o[4], o[5]);
    return 1;
}

// Changes only the shapes and offsets. The anchor stays, so Step calls ResetPosition afterwards,
// and the caller still has to place the piece.
void CGameBoard::NextPiece()
{
    m_nShape = m_nNextShape;
    m_nNextShape = RandomShape();
    LoadShape();
}

std::array<std::array<int, 2>, 4> CGameBoard::PieceCells(int row, int column) const
{
    // With offsets 0, 1, 1, 0, 1, 1 and the anchor at (2, 6), the cells are (2, 6), (2, 7), (3, 6)
    // and (3, 7).
    return {{{row, column}, {row + m_nOffset[0], column + m_nOffset[1]},
        {row + m_nOffset[2], column + m_nOffset[3]}, {row + m_nOffset[4], column + m_nOffset[5]}}};
}

int CGameBoard::CanPlace(int row, int column) const
{
    int sum = 0;
    for (const auto& [r, c] : PieceCells(row, column)) {
        sum += m_nWell[r][c];
    }
    // A single occupied or wall cell makes the sum 1 and refuses the place.
    return sum < 1 ? 1 : 0;
}

int CGameBoard::PlacePiece(int row, int column)
{
    for (const auto& [r, c] : PieceCells(row, column)) {
        m_nWell[r][c] = 1;
    }
    return 1;
}

// Needs the anchor and offsets the piece was placed with, or it empties other cells; Rotate
// therefore calls it before loading the new shape.
int CGameBoard::RemovePiece(int row, int column)
{
    for (const auto& [r, c] : PieceCells(row, column)) {
        m_nWell[r][c] = 0;
    }
    return 1;
}

engine::ClearedRows CGameBoard::ClearLines()
{
    // Scanning downwards works because removing a row moves only the rows above it: the
    // rows still to be scanned stay as they were, so every full row is found exactly once.
    engine::ClearedRows cleared;
    for (int row = 1; row <= kFieldRows; ++row) {
        int sum = 0;
        for (int column = 1; column <= kFieldColumns; ++column) {
            sum += m_nWell[row][column];
        }
        // Cells hold 0 or 1, so the sum reaches 15 only when every column is filled.
        if (sum == kFullRow) {
            RemoveLine(row);
            cleared.rows |= std::uint32_t{1} << row;
        }
    }
    return cleared;
}

void CGameBoard::RemoveLine(int row)
{
    for (int column = kFieldColumns; column >= 1; --column) {
        m_nWell[row][column] = 0;
    }
    // Each target row is empty when the row above moves into it, so only occupied cells
    // need to move.
    for (int r = row; r >= 2; --r) {
        // Row 1 ends up empty, as nothing moves in from above it.
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (m_nWell[r - 1][column] == 1) {
                m_nWell[r][column] = 1;
                m_nWell[r - 1][column] = 0;
            }
        }
    }
}

// The added 1 turns remainders 0 to 18 into codes 1 to 19. Each call uses up a number of the
// sequence, so an extra call alters the later deal.
int CGameBoard::RandomShape() { return m_generator.Next() % engine::kLastShape + 1; }

engine::PiecePlace CGameBoard::Piece() const
{
    // Codes, rows, columns and offsets are all small numbers.
    const auto small = [](int value) { return static_cast<std::int8_t>(value); };
    const auto& o = m_nOffset;
    return {small(m_nShape), small(m_nRow), small(m_nCol),
        {small(o[0]), small(o[1]), small(o[2]), small(o[3]), small(o[4]), small(o[5])}};
}

int engine::ClearedRows::Count() const { return std::popcount(rows); }

int engine::ClearedRows::Lines() const
{
    // Three or more rows at once earn a bonus: n rows score 2n - 2 from three rows on.
    const int removed = Count();
    // Two rows count 2, three count 4 and four count 6.
    return removed > 2 ? 2 * removed - 2 : removed;
}
