#include "player/ComputerPlayer.h"

#include "engine/GameBoard.h"
#include "engine/GameRules.h"
#include "engine/ShapeCatalogue.h"

namespace player {

namespace {

PiecePosition FallingPiece(const CGameBoard& game)
{
    return {game.m_nShape, game.m_nRow, game.m_nCol};
}

} // namespace

std::optional<engine::Action> ComputerPlayer::NextAction(const CGameBoard& game)
{
    if (game.m_bRunning == 0 || game.m_bPaused != 0 || game.m_nShape < engine::kFirstShape
        || game.m_nShape > engine::kLastShape) {
        return std::nullopt;
    }
    const Well well = Well::Landed(game);
    const PiecePosition piece = FallingPiece(game);
    const Reach reach(well, piece);
    // A landing always changes the landed blocks (four cells come, whole rows of fifteen
    // go), so the same blocks mean the same piece. It keeps its plan while it can still
    // turn and slide to the planned place and fall onto the planned row from there.
    const bool keep = m_plan && m_plan->well == well
        && reach.Reaches(m_plan->landing.shape, m_plan->landing.column)
        && well.LandingRow(m_plan->landing.shape, piece.row, m_plan->landing.column)
            == m_plan->landing.row;
    if (!keep) {
        const std::optional<Choice> choice
            = ChoosePlacement(well, piece, game.m_nNextShape, m_controller);
        ++m_choices;
        if (!choice) {
            m_plan.reset();
            return std::nullopt;
        }
        m_plan = Plan{well, choice->landing};
    }
    return reach.FirstMove(m_plan->landing.shape, m_plan->landing.column);
}

std::optional<PiecePosition> ComputerPlayer::Target() const
{
    if (!m_plan) {
        return std::nullopt;
    }
    return m_plan->landing;
}

int RowsToFall(const CGameBoard& game)
{
    const Well well = Well::Landed(game);
    return well.LandingRow(game.m_nShape, game.m_nRow, game.m_nCol) - game.m_nRow;
}

bool DropIsSafe(const CGameBoard& game)
{
    return game.m_bRunning != 0 && RowsToFall(game) >= engine::rules::kFastDownSteps;
}

} // namespace player
