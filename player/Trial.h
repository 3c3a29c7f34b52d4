#pragma once

// A game played by the computer player from a fresh start, without a window: the rules run
// on the record as the window's session runs them, gravity ticking whenever the player has
// nothing to do. What the tuner, the benchmark and the tests measure the player by.

#include <array>
#include <functional>

#include "engine/GameBoard.h"
#include "player/Controller.h"
#include "player/Evaluation.h"

namespace player {

struct TrialFigures {
    long pieces = 0; // pieces landed
    long rows = 0;
    long score = 0;
    // Landings by rows filled: none, one .. four.
    std::array<long, kMostRowsAtOnce + 1> landings{};
    bool ended = false;
    // The tallest the landed stack has been.
    int highestStack = 0;
    // Actions the rules refused: the player's own simulation disagreeing with them.
    long refusedActions = 0;

    double PointsPerRow() const { return rows == 0 ? 0.0 : static_cast<double>(score) / rows; }
};

struct TrialSetup {
    Controller controller;
    // Pieces to land; the trial stops sooner if the game ends.
    long pieces = 0;
    // Pieces of the deal gone before the game starts: the deal runs on from game to game in
    // a run, so a later game starts further into it.
    int dealtBefore = 0;
    // Fast drops where they are safe instead of ticks alone.
    bool drop = true;
};

// Told after each landing, with the game as it is then.
using TrialWatcher = std::function<void(const CGameBoard&, const TrialFigures&)>;

TrialFigures PlayTrial(const TrialSetup& setup, const TrialWatcher& watch = {});

// A game as a session's Start begins it, after `dealtBefore` pieces of the deal went to
// earlier games.
CGameBoard StartedGame(int dealtBefore = 0);

} // namespace player
