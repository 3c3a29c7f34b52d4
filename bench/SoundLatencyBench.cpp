// How late a key's sound is heard: the real program on an X server of its own, its sound going
// to a private PulseAudio server whose null sink is recorded, keys sent through XTest. The
// delay runs from the moment the X server has taken the key to the moment the first sample of
// its sound leaves the sink (the sink's monitor hands a sample over once the sink has played
// it, so a sound card would play it then too).
//
//   FirstKeyOfARun  a fresh program each time: Ctrl+S, a player's 400 ms, then the first key
//   LaterKey        keys of a running game, 300 ms of quiet before each
//
// Each reports the median and the slowest delay, the mean as its time, and the most of a sound
// that was lost. With ZAPTILE_BENCH_BUSY=1 two busy loops a core run meanwhile, at the
// program's own priority. Run by hand:
//
//   build/bench/sound_latency_bench
//   ZAPTILE_BENCH_PROGRAM=OTHER/bin/zaptile3 ZAPTILE_BENCH_MODULE=OTHER/.../zaptile3-sound.so
//       build/bench/sound_latency_bench     (another build of the program, to compare)
//
// Needs Xvfb, xdotool (libxtst6 with it), pulseaudio and pactl. Not a test: nothing here
// passes or fails but a missing tool. What it plays on is in LatencyStage, which records the
// sink through SinkRecorder and presses keys through KeySender; the figures are worked out in
// LatencyStatistics.

#include <benchmark/benchmark.h>

#include <QTest>

#include <chrono>
#include <optional>

#include "LatencyStage.h"
#include "LatencyStatistics.h"

namespace {

using namespace std::chrono_literals;
using latency_bench::Delays;
using latency_bench::LatencyStage;

constexpr auto kQuietBeforeKey = 300ms;
constexpr int kFirstKeyRuns = 9;
constexpr int kLaterKeys = 40;

void FirstKeyOfARun(benchmark::State& state)
{
    LatencyStage* stage = LatencyStage::Get(state);
    if (stage == nullptr) {
        return;
    }
    Delays delays;
    int unheard = 0;
    for (auto _ : state) {
        if (!stage->StartGame()) {
            state.SkipWithError("the program did not start a game");
            break;
        }
        const std::optional<double> delay = stage->KeyToSound();
        stage->EndGame();
        if (!delay) {
            // Counted, and timed as the longest wait.
            ++unheard;
            state.SetIterationTime(5);
            continue;
        }
        delays.Add(*delay, stage->lostMs);
        state.SetIterationTime(*delay / 1000);
    }
    Report(state, delays);
    state.counters["unheard"] = unheard;
}
BENCHMARK(FirstKeyOfARun)
    ->Iterations(kFirstKeyRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void LaterKey(benchmark::State& state)
{
    LatencyStage* stage = LatencyStage::Get(state);
    if (stage == nullptr) {
        return;
    }
    if (!stage->StartGame() || !stage->KeyToSound()) {
        state.SkipWithError("the program did not start a game");
        return;
    }
    Delays delays;
    for (auto _ : state) {
        QTest::qWait(static_cast<int>(kQuietBeforeKey.count()));
        const std::optional<double> delay = stage->KeyToSound();
        if (!delay) {
            state.SkipWithError("a key's sound was not heard");
            break;
        }
        delays.Add(*delay, stage->lostMs);
        state.SetIterationTime(*delay / 1000);
    }
    stage->EndGame();
    Report(state, delays);
}
BENCHMARK(LaterKey)->Iterations(kLaterKeys)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
