// How fast a recorded game plays again without a window: events per second through the
// whole replay (reading the script file, parsing it, playing every event through the game's
// session, as --replay --dump-state does), through the play alone painting a surface image
// (as --replay --screenshot does), and through the parsing alone. The script is a long
// random game: mostly ticks and the four game keys, now and then a start, pause or stop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "cli/GameReplay.h"
#include "engine/GameRules.h"
#include "platform/qt/ClientDC.h"
#include "platform/qt/SurfaceDC.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"

namespace {

using Kind = replay::GameEvent::Kind;
namespace rules = engine::rules;

// How often each event comes in the random game, relatively. A key press is one of the
// four the game starts with (left, right, rotate, down).
struct Weighted {
    Kind kind;
    std::uint32_t key;
    double weight;
};
constexpr std::array<Weighted, 8> kMix{{
    {Kind::Tick, 0, 60.0},
    {Kind::Key, rules::kDefaultKeyLeft, 9.5},
    {Kind::Key, rules::kDefaultKeyRight, 9.5},
    {Kind::Key, rules::kDefaultKeyRotate, 9.5},
    {Kind::Key, rules::kDefaultKeyDown, 9.5},
    {Kind::Start, 0, 0.2},
    {Kind::Pause, 0, 0.2},
    {Kind::Stop, 0, 0.1},
}};

// The same script on every run: a fixed seed.
std::string RandomScript(std::size_t events)
{
    std::mt19937 random(20240601);
    std::array<double, kMix.size()> weights{};
    for (std::size_t i = 0; i < kMix.size(); ++i) {
        weights[i] = kMix[i].weight;
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::string text = "start\n";
    for (std::size_t i = 1; i < events; ++i) {
        const Weighted& chosen = kMix[pick(random)];
        replay::GameEvent event;
        event.kind = chosen.kind;
        event.values[0] = chosen.key;
        text += replay::FormatEvent(event);
        text += '\n';
    }
    return text;
}

void WholeReplay(benchmark::State& state)
{
    const auto events = static_cast<std::size_t>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("random.zts"));
    {
        std::ofstream out(path.toStdString());
        out << RandomScript(events);
        if (!out.flush()) {
            state.SkipWithError("cannot write the script");
            return;
        }
    }
    for (auto _ : state) {
        const cli::ReplayResult result = cli::RunReplay({path, {}, false});
        if (result.exitCode != 0) {
            state.SkipWithError("the replay failed");
            return;
        }
        benchmark::DoNotOptimize(result.score);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events));
}

void PlayOnSurface(benchmark::State& state)
{
    const auto events = static_cast<std::size_t>(state.range(0));
    std::istringstream in(RandomScript(events));
    const replay::ParsedScript script = replay::ParseScript(in);
    for (auto _ : state) {
        replay::GamePlayer player;
        platform::WindowSurface surface;
        surface.Ensure(platform::WindowSurface::kMinimumSize, 1.0);
        platform::SurfaceDC dc(surface.Image());
        player.Play(script.events, dc);
        benchmark::DoNotOptimize(player.Game().m_nScore);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events));
}

void ParsingAlone(benchmark::State& state)
{
    const auto events = static_cast<std::size_t>(state.range(0));
    const std::string text = RandomScript(events);
    for (auto _ : state) {
        std::istringstream in(text);
        const replay::ParsedScript script = replay::ParseScript(in);
        benchmark::DoNotOptimize(script.events.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events));
}

constexpr std::int64_t kEvents = 100'000;

BENCHMARK(WholeReplay)->ArgName("events")->Arg(kEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayOnSurface)->ArgName("events")->Arg(kEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(ParsingAlone)->ArgName("events")->Arg(kEvents)->Unit(benchmark::kMillisecond);

} // namespace
