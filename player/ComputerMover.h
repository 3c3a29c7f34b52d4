#pragma once

#include <functional>
#include <optional>

#include "engine/GameOutcome.h"

class CGameBoard;

// What the computer does next with a game as it stands: an action, or nothing while its
// piece only has to fall. It sees what a person sees: the well, the falling piece and the
// next one.
using ComputerMover = std::function<std::optional<engine::Action>(const CGameBoard& game)>;

// A computer player of its own for one game: the window's 电脑演示 and --autoplay play
// through it.
ComputerMover MakeComputerMover();
