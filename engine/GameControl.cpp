#include "engine/GameControl.h"

#include "engine/GameBoard.h"
#include "engine/GameRules.h"
#include "engine/ShapeCatalogue.h"

using engine::CommandOutcome;
using engine::PlayOutcome;
using engine::StepOutcome;
using engine::rules::kFastDownSteps;
using engine::rules::kLowestSpeed;
using engine::rules::kPointsPerLine;
using engine::rules::kPointsPerSpeedUp;
using engine::rules::kRestartSpeed;
using engine::rules::kTopSpeed;

namespace {

CommandOutcome Of(CommandOutcome::Kind kind)
{
    CommandOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

PlayOutcome OneStep(const StepOutcome& step)
{
    PlayOutcome outcome;
    outcome.played = true;
    outcome.count = 1;
    outcome.steps[0] = step;
    return outcome;
}

} // namespace

CommandOutcome CGameControl::Start(CGameBoard& game) const
{
    if (game.m_bPaused) {
        // The same piece goes on; the timer runs on as it was.
        game.m_bPaused = 0;
        game.m_bRunning = 1;
        return Of(CommandOutcome::Kind::Resumed);
    }
    CommandOutcome outcome = Of(CommandOutcome::Kind::Began);
    if (game.m_bRunning) {
        // A restart always begins at speed 8, whatever the start speed.
        game.Reset();
        game.m_nSpeed = kRestartSpeed;
        outcome.restarted = true;
    }
    // From the stopped state the well, score and speed are taken as they are: after a game
    // that ended by itself, those of that game.
    game.m_bRunning = 1;
    game.NextPiece();
    game.PlacePiece(game.m_nRow, game.m_nCol);
    outcome.startSpeed = game.m_nSpeed;
    outcome.piece = game.Piece();
    outcome.timerInterval = engine::rules::TimerInterval(game.m_nSpeed);
    return outcome;
}

CommandOutcome CGameControl::Pause(CGameBoard& game) const
{
    if (game.m_bRunning) {
        game.m_bRunning = 0;
        game.m_bPaused = 1;
        return Of(CommandOutcome::Kind::Paused);
    }
    if (game.m_bPaused) {
        game.m_bPaused = 0;
        game.m_bRunning = 1;
        return Of(CommandOutcome::Kind::Resumed);
    }
    return {};
}

CommandOutcome CGameControl::Stop(CGameBoard& game) const
{
    // The timer keeps ticking, to no effect.
    game.m_bRunning = 0;
    game.Reset();
    return Of(CommandOutcome::Kind::Stopped);
}

CommandOutcome CGameControl::ChangeSpeed(CGameBoard& game, int speed) const
{
    // The timer goes on at its old interval, to no effect, until the next Start arms it from
    // the new speed.
    game.Reset();
    game.m_nSpeed = speed;
    game.m_settings.m_nStartSpeed = speed;
    return Of(CommandOutcome::Kind::Reset);
}

StepOutcome CGameControl::Step(CGameBoard& game) const
{
    StepOutcome outcome;
    outcome.from = game.Piece();
    outcome.wasRunning = game.m_bRunning != 0;
    game.RemovePiece(game.m_nRow, game.m_nCol);
    if (game.CanPlace(game.m_nRow + 1, game.m_nCol)) {
        ++game.m_nRow;
        game.PlacePiece(game.m_nRow, game.m_nCol);
        outcome.to = outcome.from;
        ++outcome.to.row;
        return outcome;
    }

    // The piece lands where it is.
    game.PlacePiece(game.m_nRow, game.m_nCol);
    outcome.to = outcome.from;
    outcome.landed = true;
    const engine::ClearedRows cleared = game.ClearLines();
    outcome.clearedRows = cleared.rows;
    if (const int lines = cleared.Lines(); lines != 0) {
        outcome.points = kPointsPerLine * lines;
        game.m_nScore += outcome.points;
        // No landing earns 500 points, so the speed rises at most one level per landing.
        if (game.m_nScore - game.m_nLevelScore > kPointsPerSpeedUp) {
            if (++game.m_nSpeed > kTopSpeed) {
                game.m_nSpeed = kLowestSpeed;
            }
            game.m_nLevelScore += kPointsPerSpeedUp;
            outcome.speedRaised = true;
        }
    }

    game.NextPiece();
    game.ResetPosition();
    if (!game.CanPlace(game.m_nRow, game.m_nCol)) {
        // The game is over; the new piece is still placed, over whatever is there.
        game.m_bRunning = 0;
        outcome.ended = true;
    }
    game.PlacePiece(game.m_nRow, game.m_nCol);
    outcome.dealt = game.Piece();
    outcome.score = game.m_nScore;
    outcome.speed = game.m_nSpeed;
    outcome.nextShape = game.m_nNextShape;
    return outcome;
}

StepOutcome CGameControl::MoveSideways(CGameBoard& game, int direction) const
{
    StepOutcome outcome;
    outcome.from = game.Piece();
    outcome.wasRunning = game.m_bRunning != 0;
    game.RemovePiece(game.m_nRow, game.m_nCol);
    if (game.CanPlace(game.m_nRow, game.m_nCol + direction)) {
        game.m_nCol += direction;
    }
    game.PlacePiece(game.m_nRow, game.m_nCol);
    outcome.to = game.Piece();
    return outcome;
}

StepOutcome CGameControl::MoveLeft(CGameBoard& game) const { return MoveSideways(game, -1); }

StepOutcome CGameControl::MoveRight(CGameBoard& game) const { return MoveSideways(game, +1); }

PlayOutcome CGameControl::FastDown(CGameBoard& game) const
{
    // A landing does not stop the drop: the remaining steps move the next piece.
    PlayOutcome outcome;
    outcome.played = true;
    for (int i = 0; i < kFastDownSteps; ++i) {
        outcome.steps[outcome.count++] = Step(game);
    }
    return outcome;
}

StepOutcome CGameControl::Rotate(CGameBoard& game) const
{
    StepOutcome outcome;
    outcome.from = game.Piece();
    outcome.wasRunning = game.m_bRunning != 0;
    const int oldShape = game.m_nShape;
    const engine::ShapeEntry* shape = engine::FindShape(oldShape);
    const int newShape = shape ? shape->successor : oldShape;

    game.RemovePiece(game.m_nRow, game.m_nCol);
    game.m_nShape = newShape;
    game.LoadShape();
    // The anchor stays put: a turn that does not fit is refused, never pushed aside.
    if (!game.CanPlace(game.m_nRow, game.m_nCol)) {
        game.m_nShape = oldShape;
        game.LoadShape();
    }
    game.PlacePiece(game.m_nRow, game.m_nCol);
    outcome.to = game.Piece();
    return outcome;
}

PlayOutcome CGameControl::Tick(CGameBoard& game) const
{
    return game.m_bRunning ? OneStep(Step(game)) : PlayOutcome{};
}

PlayOutcome CGameControl::Act(CGameBoard& game, engine::Action action) const
{
    if (!game.m_bRunning) {
        return {};
    }
    switch (action) {
    case engine::Action::Left:
        return OneStep(MoveLeft(game));
    case engine::Action::Right:
        return OneStep(MoveRight(game));
    case engine::Action::Rotate:
        return OneStep(Rotate(game));
    case engine::Action::Drop:
        return FastDown(game);
    }
    return {};
}
