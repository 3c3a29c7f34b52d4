#include "tools/Tuning.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "player/Trial.h"
#include "tools/TuneReport.h"

namespace tune {

namespace {

using player::kWeightCount;
using player::kWeightFields;
using player::Weights;

// Where tuning starts: a player that keeps its well tidy, one column open, and waits for
// three and four rows at once.
constexpr Weights kStartingWeights{
    .aggregateHeight = -0.2,
    .maxHeight = -0.2,
    .holes = -8,
    .rowsWithHoles = -8,
    .rowTransitions = -1,
    .columnTransitions = -3,
    .bumpiness = -1,
    .wells = -1,
    .openWell = 4,
    .highStack = -1,
    .clears = {-30, -20, 10, 40},
    .burnHeight = 15,
};

// A game is worth its score; an ended one forfeits this much more, and every landing that
// leaves the stack above kTallStack costs the square of how far above, so that a player that
// risks tall stacks to wait for four rows cannot look good on short games.
constexpr double kEndForfeit = 5000;
constexpr int kTallStack = 12;
constexpr double kTallForfeit = 2;
// The deal is long; the games start anywhere in its first million pieces. Every other game
// starts kDroughtLead pieces before a stretch of kDrought pieces without a straight one, the
// stretches a player that waits for four rows has to live through.
constexpr int kDealSpan = 1'000'000;
constexpr int kDrought = 50;
constexpr int kDroughtLead = 200;

struct GameResult {
    player::TrialFigures figures;
    // Added up over the landings: the square of how far the stack stood above kTallStack.
    long tallness = 0;
};

GameResult PlayGame(const Weights& weights, int dealtBefore, long pieces)
{
    GameResult result;
    result.figures = player::PlayTrial(
        {weights, pieces, dealtBefore}, [&](const CGameBoard& game, const player::TrialFigures&) {
            const int above
                = std::max(0, player::HeightOf(player::Well::Landed(game).TopRow()) - kTallStack);
            result.tallness += above * above;
        });
    return result;
}

double Worth(const GameResult& game)
{
    return static_cast<double>(game.figures.score) - (game.figures.ended ? kEndForfeit : 0.0)
        - kTallForfeit * static_cast<double>(game.tallness);
}

} // namespace

Vector ToVector(Weights weights)
{
    Vector vector{};
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        vector[i] = kWeightFields[i].get(weights);
    }
    return vector;
}

Weights ToWeights(const Vector& vector)
{
    Weights weights;
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        kWeightFields[i].get(weights) = vector[i];
    }
    return weights;
}

double Normal::Next()
{
    if (m_spare) {
        const double spare = *m_spare;
        m_spare.reset();
        return spare;
    }
    const double u = Uniform();
    const double v = Uniform();
    const double radius = std::sqrt(-2.0 * std::log(u));
    m_spare = radius * std::sin(2 * std::numbers::pi * v);
    return radius * std::cos(2 * std::numbers::pi * v);
}

std::vector<int> DroughtGames()
{
    constexpr int kStraightLying = 1;
    constexpr int kStraightStanding = 2;
    // A new record deals value 0 of the deal to its preview; this loop's value i is value
    // i + 1. A game that skips n pieces deals value 0 first, then values n + 1, n + 2, ...
    CGameBoard deal;
    std::vector<int> games;
    int since = 0;
    for (int i = 0; i < kDealSpan; ++i) {
        const int code = deal.RandomShape();
        since = code == kStraightLying || code == kStraightStanding ? 0 : since + 1;
        const int skip = i - kDrought + 1 - kDroughtLead + 1;
        if (since == kDrought && skip >= 0) {
            games.push_back(skip);
        }
    }
    return games;
}

int Tune(const Options& options, const std::string& commandLine)
{
    Normal random(options.seed);
    Vector mean = ToVector(kStartingWeights);
    Vector spread{};
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        spread[i] = 0.5 * std::abs(mean[i]) + 0.5;
    }
    const int elite = std::max(2, options.population / 4);
    const std::vector<int> droughts = DroughtGames();
    std::fprintf(stderr, "%zu stretches of %d pieces or more without a straight one\n",
        droughts.size(), kDrought);
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    for (int generation = 0; generation < options.generations; ++generation) {
        std::vector<int> deals(static_cast<std::size_t>(options.games));
        for (std::size_t g = 0; g < deals.size(); ++g) {
            deals[g] = g % 2 == 0 ? random.Below(kDealSpan)
                                  : droughts[static_cast<std::size_t>(
                                      random.Below(static_cast<int>(droughts.size())))];
        }
        std::vector<Vector> population(static_cast<std::size_t>(options.population));
        for (Vector& candidate : population) {
            for (std::size_t i = 0; i < kWeightCount; ++i) {
                candidate[i] = mean[i] + spread[i] * random.Next();
            }
        }
        // Every candidate on every game, one task each.
        const int tasks = options.population * options.games;
        std::vector<double> worth(static_cast<std::size_t>(tasks));
        RunParallel(tasks, options.jobs, [&](int task) {
            const auto c = static_cast<std::size_t>(task / options.games);
            const auto g = static_cast<std::size_t>(task % options.games);
            worth[static_cast<std::size_t>(task)]
                = Worth(PlayGame(ToWeights(population[c]), deals[g], options.pieces));
        });
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t c = 0; c < population.size(); ++c) {
            double total = 0;
            for (std::size_t g = 0; g < deals.size(); ++g) {
                total += worth[c * deals.size() + g];
            }
            ranked.emplace_back(total / static_cast<double>(deals.size()), c);
        }
        // Ties go to the earlier candidate, so the order is the seed's alone.
        std::stable_sort(ranked.begin(), ranked.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

        // The extra spread shrinks linearly to nothing by the last generation.
        const double extra = 1.0 - static_cast<double>(generation + 1) / options.generations;
        for (std::size_t i = 0; i < kWeightCount; ++i) {
            double sum = 0;
            for (int e = 0; e < elite; ++e) {
                sum += population[ranked[static_cast<std::size_t>(e)].second][i];
            }
            const double m = sum / elite;
            double variance = 0;
            for (int e = 0; e < elite; ++e) {
                const double d = population[ranked[static_cast<std::size_t>(e)].second][i] - m;
                variance += d * d;
            }
            const double noise = extra * (0.1 * std::abs(m) + 0.1);
            spread[i] = std::sqrt(variance / elite + noise * noise);
            mean[i] = m;
        }
        double eliteWorth = 0;
        for (int e = 0; e < elite; ++e) {
            eliteWorth += ranked[static_cast<std::size_t>(e)].first;
        }
        PrintGeneration(generation + 1, seconds(), ranked.front().first, eliteWorth / elite,
            ranked[ranked.size() / 2].first);
        PrintMean(mean);
    }

    PrintTunedHeader(mean, options.seed, commandLine);
    std::fprintf(stderr, "tuned in %.0f s\n", seconds());
    return 0;
}

} // namespace tune
