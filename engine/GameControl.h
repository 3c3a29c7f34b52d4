#pragma once

#include "engine/GameOutcome.h"

class CGameBoard;

// The rules of a game: the three game commands, a new start speed, the gravity step and the
// player's moves. It holds nothing: everything lives in the game record it is given. Each
// rule changes the record and answers what happened; it paints nothing, asks for no sound
// and arms no timer, so it can be run on a copy of a game to look ahead.
class CGameControl {
public:
    // Start resumes a paused game, begins a new game from the stopped state (on the well,
    // score and speed as they are) and, during a game, ends it and begins another on an
    // empty well at the restart speed.
    engine::CommandOutcome Start(CGameBoard& game) const;
    // Pause pauses a running game and resumes a paused one; otherwise it does nothing.
    engine::CommandOutcome Pause(CGameBoard& game) const;
    // Stop ends any game and empties the well.
    engine::CommandOutcome Stop(CGameBoard& game) const;
    // A start speed confirmed in the speed dialog ends the game in progress, empties the well
    // and becomes the speed of the next game.
    engine::CommandOutcome ChangeSpeed(CGameBoard& game, int speed) const;

    engine::StepOutcome Step(CGameBoard& game) const;
    engine::StepOutcome MoveLeft(CGameBoard& game) const;
    engine::StepOutcome MoveRight(CGameBoard& game) const;
    engine::PlayOutcome FastDown(CGameBoard& game) const;
    engine::StepOutcome Rotate(CGameBoard& game) const;

    // A tick of the gravity timer, and a player's action: each plays only while the game
    // runs, and answers that nothing was played otherwise.
    engine::PlayOutcome Tick(CGameBoard& game) const;
    engine::PlayOutcome Act(CGameBoard& game, engine::Action action) const;

private:
    engine::StepOutcome MoveSideways(CGameBoard& game, int direction) const;
};
