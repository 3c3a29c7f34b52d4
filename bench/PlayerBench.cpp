// What the computer player's decisions cost. A decision is the search a new piece sets off:
// every turn and column of the falling piece, and from the best few of them every turn and
// column of the previewed one. Timed one by one over the positions of a real game, each at the
// moment its piece is dealt, and reported as the median, the slowest hundredth and the slowest;
// then whole games played through the rules, gravity and all, in pieces per second.
//
//   build/bench/player_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/GameBoard.h"
#include "player/ComputerPlayer.h"
#include "player/Trial.h"
#include "player/TunedWeights.h"

namespace {

constexpr long kPositions = 2000;

// The games at each deal of the first kPositions pieces the player lands from a fresh start.
const std::vector<CGameBoard>& Positions()
{
    static const std::vector<CGameBoard> positions = [] {
        std::vector<CGameBoard> games;
        games.push_back(player::StartedGame());
        player::PlayTrial({player::kTunedWeights, kPositions - 1},
            [&](const CGameBoard& game, const player::TrialFigures&) { games.push_back(game); });
        return games;
    }();
    return positions;
}

void DecisionPerPiece(benchmark::State& state)
{
    const std::vector<CGameBoard>& positions = Positions();
    std::vector<double> micros;
    micros.reserve(positions.size() * 4);
    for (auto _ : state) {
        for (const CGameBoard& game : positions) {
            // A fresh player, so that every call chooses.
            player::ComputerPlayer fresh;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(fresh.NextAction(game));
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.SetItemsProcessed(state.iterations() * static_cast<long>(positions.size()));
}

// Whole games: decisions, the moves that follow them and every gravity step.
void PiecesThroughTheRules(benchmark::State& state)
{
    const long pieces = state.range(0);
    for (auto _ : state) {
        const player::TrialFigures figures = player::PlayTrial({player::kTunedWeights, pieces});
        if (figures.ended) {
            state.SkipWithError("the game ended");
            return;
        }
        benchmark::DoNotOptimize(figures.score);
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}

BENCHMARK(DecisionPerPiece)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PiecesThroughTheRules)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
