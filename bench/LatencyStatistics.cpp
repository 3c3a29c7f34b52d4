#include "LatencyStatistics.h"

#include <algorithm>

namespace latency_bench {

void Delays::Add(double delayMs, double lostMs)
{
    heard.push_back(delayMs);
    mostLostMs = std::max(mostLostMs, lostMs);
}

void Report(benchmark::State& state, Delays delays)
{
    std::vector<double>& sorted = delays.heard;
    if (sorted.empty()) {
        return;
    }
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.back();
    state.counters["min_ms"] = sorted.front();
    // Of a 60 ms sound; under 1 ms is the edges of the tone.
    state.counters["most_lost_ms"] = delays.mostLostMs;
}

} // namespace latency_bench
