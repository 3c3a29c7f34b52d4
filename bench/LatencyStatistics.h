#pragma once

// The figures the sound latency benchmark reports for a run of keys.

#include <benchmark/benchmark.h>

#include <vector>

namespace latency_bench {

// The delays heard, in milliseconds, and the most of a sound that was lost.
struct Delays {
    std::vector<double> heard;
    double mostLostMs = 0;

    void Add(double delayMs, double lostMs);
};

// Sets the run's counters: the median, slowest and fastest delay, and the most lost; nothing
// if no key was heard.
void Report(benchmark::State& state, Delays delays);

} // namespace latency_bench
