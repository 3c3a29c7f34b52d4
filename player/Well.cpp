#include "player/Well.h"

#include "player/Pieces.h"

namespace player {

Well::Well()
{
    for (int row = 0; row < kWellRows; ++row) {
        m_rows[Index(row)] = row >= 1 && row <= kFieldRows ? kSideWalls : kSolidRow;
    }
}

Well Well::Landed(const CGameBoard& game)
{
    Well well;
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (game.m_nWell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                != 0) {
                well.Fill(row, column);
            }
        }
    }
    // The record's well holds the falling piece's cells like landed blocks; what lies under
    // them is empty, since a piece only ever stands on free cells.
    if (game.m_nShape >= engine::kFirstShape && game.m_nShape <= engine::kLastShape) {
        for (const engine::Cell& cell : game.Piece().Cells()) {
            if (cell.row >= 1 && cell.row <= kFieldRows) {
                well.m_rows[Index(cell.row)] &= ~(RowBits{1} << cell.column);
            }
        }
    }
    well.m_top = 1;
    well.SkipEmptyRows();
    return well;
}

bool Well::Fits(int code, int row, int column) const
{
    const PieceBits& piece = BitsOf(code);
    const int first = row + piece.top;
    const int shift = column + piece.left;
    for (int i = 0; i < piece.height; ++i) {
        if ((m_rows[Index(first + i)] & piece.rows[static_cast<std::size_t>(i)] << shift) != 0) {
            return false;
        }
    }
    return true;
}

int Well::LandingRow(int code, int row, int column) const
{
    // Above the stack nothing is in the way.
    const PieceBits& piece = BitsOf(code);
    const int clear = m_top - piece.top - piece.height;
    row = clear > row ? clear : row;
    // The floor is solid, so the fall always ends.
    while (Fits(code, row + 1, column)) {
        ++row;
    }
    return row;
}

int Well::Land(int code, int row, int column)
{
    const PieceBits& piece = BitsOf(code);
    const int first = row + piece.top;
    const int shift = column + piece.left;
    int full = 0;
    for (int i = 0; i < piece.height; ++i) {
        RowBits& bits = m_rows[Index(first + i)];
        bits |= piece.rows[static_cast<std::size_t>(i)] << shift;
        full += (bits & kFieldBits) == kFieldBits ? 1 : 0;
    }
    m_top = first < m_top ? first : m_top;
    if (full == 0) {
        return 0;
    }
    // Only the piece's rows can have filled up. The rows above move down over the full ones,
    // and the top of the playfield fills with empty rows.
    int to = first + piece.height - 1;
    for (int from = to; from >= 1; --from) {
        const RowBits bits = m_rows[Index(from)];
        if ((bits & kFieldBits) != kFieldBits) {
            m_rows[Index(to--)] = bits;
        }
    }
    for (; to >= 1; --to) {
        m_rows[Index(to)] = kSideWalls;
    }
    // Everything above the old top has moved down past it.
    m_top += full;
    SkipEmptyRows();
    return full;
}

void Well::SkipEmptyRows()
{
    while (m_top <= kFieldRows && (m_rows[Index(m_top)] & kFieldBits) == 0) {
        ++m_top;
    }
}

} // namespace player
