#pragma once

#include "platform/CDC.h"

class CGameBoard;

// The gravity step and the player's moves. It holds nothing: everything lives in the game
// record it is given, and every change is painted on the context as it happens.
// Each operation answers 1, whatever happened.
class CGameControl {
public:
    int Step(CDC& dc, CGameBoard& game) const;
    int MoveLeft(CDC& dc, CGameBoard& game) const;
    int MoveRight(CDC& dc, CGameBoard& game) const;
    int FastDown(CDC& dc, CGameBoard& game) const;
    int Rotate(CDC& dc, CGameBoard& game) const;

private:
    int MoveSideways(CDC& dc, CGameBoard& game, int direction) const;
};
