// A very long replay: ten million events, each written as a script line, read back and
// played through the game's session on a surface image, as --replay --screenshot plays them.
// Reports the resident memory and its peak after the first million events (caches filled)
// and at the end: a game that runs for hours must not grow.
//
//   build/bench/soak_bench

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/GameRules.h"
#include "platform/qt/ClientDC.h"
#include "platform/qt/SurfaceDC.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"

namespace {

using Kind = replay::GameEvent::Kind;
namespace rules = engine::rules;

constexpr std::int64_t kEvents = 10'000'000;
constexpr std::int64_t kWarmUp = 1'000'000;

// Resident memory and its peak so far, in KiB, as the kernel counts them.
struct Memory {
    double resident = 0;
    double peak = 0;
};

Memory Measure()
{
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        double value = 0;
        if (!(fields >> key >> value)) {
            continue;
        }
        if (key == "VmRSS:") {
            memory.resident = value;
        } else if (key == "VmHWM:") {
            memory.peak = value;
        }
    }
    return memory;
}

// Every kind of event: mostly ticks and the four keys, now and then a game command and each
// settings dialog confirmed, so that every path of the game runs for hours.
struct Weighted {
    const char* line;
    double weight;
};
constexpr std::array<Weighted, 15> kMix{{
    {"tick", 60.0},
    {"key 37", 9.0},
    {"key 39", 9.0},
    {"key 84", 9.0},
    {"key 40", 9.0},
    {"start", 0.5},
    {"pause", 0.2},
    {"stop", 0.05},
    {"paint", 0.05},
    {"speed 20", 0.02},
    {"speed 1", 0.02},
    {"color 0x3366CC", 0.02},
    {"keys 0 0 0 0", 0.02},
    {"sound off", 0.01},
    {"sound on", 0.01},
}};

void TenMillionEvents(benchmark::State& state)
{
    std::array<double, kMix.size()> weights{};
    for (std::size_t i = 0; i < kMix.size(); ++i) {
        weights[i] = kMix[i].weight;
    }
    for (auto _ : state) {
        std::mt19937 random(20261216);
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        replay::GamePlayer player;
        platform::WindowSurface surface;
        surface.Ensure(platform::WindowSurface::kMinimumSize, 1.0);
        platform::SurfaceDC dc(surface.Image());
        player.Play({}, dc);
        Memory start;
        for (std::int64_t i = 1; i <= kEvents; ++i) {
            const replay::ParsedLine parsed
                = replay::ParseLine(kMix[pick(random)].line, static_cast<int>(i % 1'000'000));
            if (!parsed.event) {
                state.SkipWithError("a line of the mix does not read");
                return;
            }
            player.Session().Handle(*parsed.event, dc);
            if (i == kWarmUp) {
                start = Measure();
            }
        }
        const Memory end = Measure();
        state.counters["rss_start_KiB"] = start.resident;
        state.counters["peak_start_KiB"] = start.peak;
        state.counters["rss_end_KiB"] = end.resident;
        state.counters["peak_end_KiB"] = end.peak;
        state.counters["peak_growth_KiB"] = end.peak - start.peak;
        state.counters["final_score"] = player.Game().m_nScore;
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

BENCHMARK(TenMillionEvents)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
