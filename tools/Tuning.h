#pragma once

// The tuner's search for the computer player's weights: a noisy cross-entropy search (see
// TunePlayer.cpp for how it goes and why).

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "player/Evaluation.h"
#include "tools/TuneOptions.h"

namespace tune {

// The weights as numbers in the order of player::kWeightFields, for the search to work on.
using Vector = std::array<double, player::kWeightCount>;

Vector ToVector(player::Weights weights);
player::Weights ToWeights(const Vector& vector);

// Normal deviates from the seeded engine alone: the standard library's distributions may
// differ between implementations, the engine's numbers may not.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : m_engine(seed) { }

    double Next();
    // 0..n-1.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }

private:
    // In (0, 1].
    double Uniform() { return (static_cast<double>(m_engine() >> 11) + 1.0) * 0x1.0p-53; }

    std::mt19937_64 m_engine;
    std::optional<double> m_spare;
};

// Runs task(i) for i in 0..count-1 on `jobs` threads.
template <class Task> void RunParallel(int count, int jobs, Task&& task)
{
    std::atomic<int> next{0};
    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                task(i);
            }
        });
    }
}

// Where the deal runs a long stretch without a straight piece: the number of pieces a game
// has to skip to meet such a stretch a little way into its own.
std::vector<int> DroughtGames();

// Runs the search as `options` say, logging each generation to the standard error, and
// prints the weights it ends with as the header the player is built with, naming
// `commandLine`. Answers the program's exit status.
int Tune(const Options& options, const std::string& commandLine);

} // namespace tune
