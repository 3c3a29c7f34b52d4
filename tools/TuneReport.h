#pragma once

// What the tuner prints: its log on the standard error, and on the standard output the
// weights it ends with (as the header the player is built with) or the figures of a game.

#include <cstdint>
#include <string>

#include "player/Trial.h"
#include "tools/Tuning.h"

namespace tune {

// A generation's line of the log: its number, the time since the search began, and the worth
// of its best candidate, its best quarter and its median.
void PrintGeneration(
    int generation, double seconds, double best, double bestQuarter, double median);
// The log's line of the mean weights after a generation.
void PrintMean(const Vector& mean);
// The weights as player/TunedWeights.h, naming the seed and the command that found them.
void PrintTunedHeader(const Vector& mean, std::uint64_t seed, const std::string& commandLine);

// A game's figures on the log, headed `what`.
void PrintFigures(const char* what, const player::TrialFigures& figures);
// A game's figures on the standard output, a name and a value a line, for scripts.
void PrintEvaluation(const player::TrialFigures& figures, double seconds);

} // namespace tune
