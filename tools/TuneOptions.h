#pragma once

// The tuner's command line (zaptile3-tune-player: see TunePlayer.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/Evaluation.h"

namespace tune {

struct Options {
    std::uint64_t seed = 20240611;
    int generations = 16;
    int population = 24;
    int games = 4;
    long pieces = 2500;
    int jobs = 2;
    std::optional<long> evaluate;
    // --compare: the most pieces a game of the comparison plays.
    std::optional<long> compare;
    int dealtBefore = 0;
    bool ticks = false;
    // --evaluate: the weights to play by, when not the tuned ones.
    std::optional<player::Weights> weights;
};

// What the command line asks for; nothing if an option is unknown, lacks its value or has
// one out of its range, or a number is not read whole. `commandLine` gets the command as
// the tuned header names it.
std::optional<Options> ReadOptions(int argc, const char* const* argv, std::string& commandLine);

// Weights written as the tuner prints them in its log: numbers in the order of
// kWeightFields, separated by commas.
std::optional<player::Weights> ReadWeights(std::string_view text);

void PrintUsage(const char* program);

} // namespace tune
