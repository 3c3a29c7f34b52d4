/*
 * Builds game records for tests from pictures of the well, and runs whole games through a session
 * that keeps its events. The record holds the falling piece's cells in the well itself, so a piece
 * is lifted out before it changes and put back afterwards.
 */
#include "TableFixture.h"

#include "engine/ShapeCatalogue.h"

namespace player_test {

CGameBoard GameWith(std::initializer_list<std::string_view> bottomRows, int falling, int next)
{
    CGameBoard game;
    game.m_bRunning = 1;
    int row = kFieldRows + 1 - static_cast<int>(bottomRows.size());
    for (const std::string_view picture : bottomRows) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            game.m_nWell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                = picture[static_cast<std::size_t>(column - 1)] == '#' ? 1 : 0;
        }
        ++row;
    }
    game.m_nShape = falling;
    // The shape's cells must be loaded before the piece is placed.
    game.LoadShape();
    game.m_nNextShape = next;
    game.ResetPosition();
    game.PlacePiece(game.m_nRow, game.m_nCol);
    return game;
}

void MovePiece(CGameBoard& game, int shape, int row, int column)
{
    // Comes first, while the old shape is still loaded, so that the cells cleared are the ones it
    // occupied.
    game.RemovePiece(game.m_nRow, game.m_nCol);
    game.m_nShape = shape;
    game.LoadShape();
    game.m_nRow = row;
    game.m_nCol = column;
    game.PlacePiece(row, column);
}

Table::Table()
{
    // Both hooks are set before the start event, so the log begins with it and can be replayed
    // from a fresh record.
    m_session.SetEventLog([this](const engine::GameEvent& event) { m_events.push_back(event); });
    m_session.AddOutcomeListener([this](const engine::Outcome& outcome) {
        if (outcome.kind == engine::Outcome::Kind::Played) {
            m_last = outcome.play;
        }
    });
    Play(engine::GameEvent{engine::GameEvent::Kind::Start});
}

engine::PlayOutcome Table::Play(const engine::GameEvent& event)
{
    // Cleared so that an event that plays nothing does not answer with the previous outcome.
    m_last = {};
    m_session.Handle(event, m_dc);
    return m_last;
}

} // namespace player_test
