#include "engine/GameControl.h"

#include "engine/GameBoard.h"
#include "engine/GameRules.h"
#include "engine/ShapeCatalogue.h"

using engine::rules::kFastDownSteps;
using engine::rules::kLowestSpeed;
using engine::rules::kPointsPerLine;
using engine::rules::kPointsPerSpeedUp;
using engine::rules::kTopSpeed;

int CGameControl::Step(CDC& dc, CGameBoard& game) const
{
    game.RemovePiece(dc, game.m_nRow, game.m_nCol);
    if (game.CanPlace(game.m_nRow + 1, game.m_nCol)) {
        ++game.m_nRow;
        game.PlacePiece(dc, game.m_nRow, game.m_nCol);
        return 1;
    }

    // The piece lands where it is.
    game.PlacePiece(dc, game.m_nRow, game.m_nCol);
    const int lines = game.ClearLines(dc);
    if (lines != 0) {
        game.m_nScore += kPointsPerLine * lines;
        // No landing earns 500 points, so the speed rises at most one level per landing.
        if (game.m_nScore - game.m_nLevelScore > kPointsPerSpeedUp) {
            if (++game.m_nSpeed > kTopSpeed) {
                game.m_nSpeed = kLowestSpeed;
            }
            game.m_nLevelScore += kPointsPerSpeedUp;
            game.m_sounds.Request(game.m_settings, game.m_settings.m_strPassWav);
        }
        game.DrawStatus(dc, game);
    }

    game.NextPiece();
    game.ResetPosition();
    if (!game.CanPlace(game.m_nRow, game.m_nCol)) {
        // The game is over; the new piece is still shown, over whatever is there.
        game.m_bRunning = 0;
        game.DrawStatus(dc, game);
        game.m_sounds.Request(game.m_settings, game.m_settings.m_strOverWav);
    }
    game.PlacePiece(dc, game.m_nRow, game.m_nCol);
    game.DrawNext(dc);
    return 1;
}

int CGameControl::MoveSideways(CDC& dc, CGameBoard& game, int direction) const
{
    game.RemovePiece(dc, game.m_nRow, game.m_nCol);
    if (game.CanPlace(game.m_nRow, game.m_nCol + direction)) {
        game.m_nCol += direction;
    }
    game.PlacePiece(dc, game.m_nRow, game.m_nCol);
    return 1;
}

int CGameControl::MoveLeft(CDC& dc, CGameBoard& game) const { return MoveSideways(dc, game, -1); }

int CGameControl::MoveRight(CDC& dc, CGameBoard& game) const { return MoveSideways(dc, game, +1); }

int CGameControl::FastDown(CDC& dc, CGameBoard& game) const
{
    // A landing does not stop the drop: the remaining steps move the next piece.
    for (int i = 0; i < kFastDownSteps; ++i) {
        Step(dc, game);
    }
    return 1;
}

int CGameControl::Rotate(CDC& dc, CGameBoard& game) const
{
    const int oldShape = game.m_nShape;
    const engine::ShapeEntry* shape = engine::FindShape(oldShape);
    const int newShape = shape ? shape->successor : oldShape;

    game.RemovePiece(dc, game.m_nRow, game.m_nCol);
    game.m_nShape = newShape;
    game.LoadShape();
    // The anchor stays put: a turn that does not fit is refused, never pushed aside.
    if (!game.CanPlace(game.m_nRow, game.m_nCol)) {
        game.m_nShape = oldShape;
        game.LoadShape();
    }
    game.PlacePiece(dc, game.m_nRow, game.m_nCol);
    return 1;
}
