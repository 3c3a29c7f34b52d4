#include "player/ComputerMover.h"

#include <memory>

#include "player/ComputerPlayer.h"

ComputerMover MakeComputerMover()
{
    // The player remembers the landing it chose for the falling piece: one per game.
    auto computer = std::make_shared<player::ComputerPlayer>();
    return [computer](const CGameBoard& game) { return computer->NextAction(game); };
}
