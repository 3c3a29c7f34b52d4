#pragma once

// The computer player side by side with the published linear players, each on the same
// well, the same deal and through the same pilot, with the falling piece alone and with the
// preview too: how long each lasts, how it scores, and what a decision costs.

#include <string>
#include <vector>

#include "player/Controller.h"
#include "player/Trial.h"

namespace tune {

struct Contender {
    std::string name;
    player::Controller controller;
};

// Dellacherie's and the BCTS player, each looking one and two pieces ahead, then ours.
std::vector<Contender> Contenders();

// Where the games start: a fresh start, and a little before each of the `count` longest
// stretches without a straight piece in the first `span` pieces of the deal, the stretches a
// player dies in.
std::vector<int> ComparisonStarts(int span, int count);

// The median time of a decision in microseconds, on the positions of the first `pieces`
// landings of `controller`'s own game from a fresh start, each chosen by a fresh player.
double DecisionMedianMicros(const player::Controller& controller, long pieces);

// Plays every contender from every start, `pieces` pieces at most, on `jobs` threads, logs
// each game to the standard error and prints the table (Markdown) to the standard output.
// Answers the program's exit status.
int Compare(long pieces, int jobs);

} // namespace tune
