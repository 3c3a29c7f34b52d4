#pragma once

#include "engine/GameOutcome.h"

class CGameBoard;

// The play rules: the gravity step and the player's moves. It holds nothing: everything
// lives in the game record it is given. Each rule changes the record and answers what
// happened; it paints nothing and asks for no sound, so it can be run on a copy of a game to
// look ahead.
class CGameControl {
public:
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
