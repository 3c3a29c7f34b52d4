// Tunes the computer player's weights, and measures a player on long games.
//
// Tuning is a noisy cross-entropy search. Each generation draws a population of weight sets
// from a normal distribution around the current mean, lets every one of them play the same
// few games, and moves the mean and spread to those of the best quarter; a little extra
// spread, shrinking to nothing by the last generation, keeps it from settling too early. The
// games start at places in the deal drawn anew each generation (as the later games of a run
// start where the earlier ones left off), every other one shortly before a long stretch
// without a straight piece, so the weights fit the game and not one deal. A
// game is worth its score, less a forfeit if it ended and more for each landing that left the
// stack tall. Everything comes from the seed, so a run prints the same weights every time,
// however many jobs share the work. The defaults are the committed run: 16 generations of 24
// candidates, each on 4 games of 2,500 pieces, about 12 minutes on two cores.
//
//   zaptile3-tune-player [--seed N] [--generations N] [--population N] [--games N]
//                        [--pieces N] [--jobs N]
//       > player/TunedWeights.h 2> tools/player-weights/tune-log.txt
//   zaptile3-tune-player --evaluate PIECES [--dealt-before N] [--ticks] [--weights W,W,...]
//
// The tuning log goes to the standard error; the weights, as the header the player is built
// with, to the standard output.

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "player/Evaluation.h"
#include "player/Trial.h"
#include "player/TunedWeights.h"

namespace {

using player::kWeightCount;
using player::kWeightFields;
using player::Weights;
using Vector = std::array<double, kWeightCount>;

struct Options {
    std::uint64_t seed = 20240611;
    int generations = 16;
    int population = 24;
    int games = 4;
    long pieces = 2500;
    int jobs = 2;
    std::optional<long> evaluate;
    int dealtBefore = 0;
    bool ticks = false;
    // --evaluate: the weights to play by, when not the tuned ones.
    std::optional<Weights> weights;
};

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
    .burnRow = 20,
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

// Where the deal runs kDrought pieces or more without a straight piece: the number of pieces
// a game has to skip to meet such a stretch after kDroughtLead pieces of its own.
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

// Normal deviates from the seeded engine alone: the standard library's distributions may
// differ between implementations, the engine's numbers may not.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : m_engine(seed) { }

    double Next()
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

    // 0..n-1.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }

private:
    // In (0, 1].
    double Uniform() { return (static_cast<double>(m_engine() >> 11) + 1.0) * 0x1.0p-53; }

    std::mt19937_64 m_engine;
    std::optional<double> m_spare;
};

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

void PrintWeights(const Vector& vector)
{
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        std::fprintf(stderr, " %s=%.3f", std::string(kWeightFields[i].name).c_str(), vector[i]);
    }
    std::fprintf(stderr, "\n");
}

void PrintFigures(const char* what, const player::TrialFigures& f)
{
    std::fprintf(stderr,
        "%s: %ld pieces, %ld rows, score %ld, %.2f points a row, landings filling 1/2/3/4 rows "
        "%ld/%ld/%ld/%ld, tallest stack %d, %s\n",
        what, f.pieces, f.rows, f.score, f.PointsPerRow(), f.landings[1], f.landings[2],
        f.landings[3], f.landings[4], f.highestStack, f.ended ? "ENDED" : "still running");
}

int Evaluate(const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    player::TrialSetup setup{options.weights.value_or(player::kTunedWeights), *options.evaluate,
        options.dealtBefore, !options.ticks};
    long reported = 0;
    const player::TrialFigures figures
        = player::PlayTrial(setup, [&](const CGameBoard&, const player::TrialFigures& f) {
              if (f.pieces - reported >= 100'000) {
                  reported = f.pieces;
                  PrintFigures("so far", f);
              }
          });
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintFigures(options.weights ? "given weights" : "tuned weights", figures);
    std::printf("pieces %ld\nrows %ld\nscore %ld\npoints_per_row %.3f\nended %s\n"
                "tallest_stack %d\nrefused_actions %ld\nseconds %.1f\n",
        figures.pieces, figures.rows, figures.score, figures.PointsPerRow(),
        figures.ended ? "yes" : "no", figures.highestStack, figures.refusedActions, seconds);
    return figures.ended ? 1 : 0;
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
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "generation %d (%.0f s): best %.0f, best quarter %.0f, median %.0f\n",
            generation + 1, seconds, ranked.front().first, eliteWorth / elite,
            ranked[ranked.size() / 2].first);
        std::fprintf(stderr, "  mean");
        PrintWeights(mean);
    }

    // The result, written as the header the player is built with.
    std::printf("#pragma once\n\n");
    std::printf("// The computer player's weights, as the tuner printed them (seed %llu):\n//\n",
        static_cast<unsigned long long>(options.seed));
    std::printf("//   %s\n//\n", commandLine.c_str());
    std::printf(
        "// its standard output written here, its log to tools/player-weights/tune-log.txt.\n\n");
    std::printf("#include \"player/Evaluation.h\"\n\nnamespace player {\n\n");
    std::printf("inline constexpr Weights kTunedWeights{\n");
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        const std::string_view name = kWeightFields[i].name;
        if (name == "clears[0]") {
            std::printf("    .clears = {%.4f, %.4f, %.4f, %.4f},\n", mean[i], mean[i + 1],
                mean[i + 2], mean[i + 3]);
        } else if (!name.starts_with("clears")) {
            std::printf("    .%s = %.4f,\n", std::string(name).c_str(), mean[i]);
        }
    }
    std::printf("};\n\n} // namespace player\n");
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "tuned in %.0f s\n", seconds);
    return 0;
}

template <class Number> bool Read(std::string_view text, Number& value)
{
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()
        && value >= 0;
}

// Weights written as the tuner prints them in its log: numbers in the order of
// kWeightFields, separated by commas.
std::optional<Weights> ReadWeights(std::string_view text)
{
    Vector vector{};
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        const std::size_t end = std::min(text.find(','), text.size());
        const std::string field(text.substr(0, end));
        char* stop = nullptr;
        vector[i] = std::strtod(field.c_str(), &stop);
        if (field.empty() || *stop != '\0' || (i + 1 < kWeightCount) == (end == text.size())) {
            return std::nullopt;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return ToWeights(vector);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string commandLine = "zaptile3-tune-player";
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string_view arg = argv[i];
        commandLine += ' ';
        commandLine += arg;
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                ok = false;
                return {};
            }
            commandLine += ' ';
            commandLine += argv[i + 1];
            return argv[++i];
        };
        if (arg == "--seed") {
            ok = Read(value(), options.seed);
        } else if (arg == "--generations") {
            ok = Read(value(), options.generations) && options.generations > 0;
        } else if (arg == "--population") {
            ok = Read(value(), options.population) && options.population >= 4;
        } else if (arg == "--games") {
            ok = Read(value(), options.games) && options.games > 0;
        } else if (arg == "--pieces") {
            ok = Read(value(), options.pieces) && options.pieces > 0;
        } else if (arg == "--jobs") {
            ok = Read(value(), options.jobs) && options.jobs > 0;
        } else if (arg == "--evaluate") {
            long pieces = 0;
            ok = Read(value(), pieces) && pieces > 0;
            options.evaluate = pieces;
        } else if (arg == "--dealt-before") {
            ok = Read(value(), options.dealtBefore);
        } else if (arg == "--weights") {
            options.weights = ReadWeights(value());
            ok = options.weights.has_value();
        } else if (arg == "--ticks") {
            options.ticks = true;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr,
            "usage: %s [--seed N] [--generations N] [--population N] [--games N] [--pieces N] "
            "[--jobs N]\n       %s --evaluate PIECES [--dealt-before N] [--ticks] [--weights "
            "W,W,...]\n",
            argv[0], argv[0]);
        return 2;
    }
    return options.evaluate ? Evaluate(options) : Tune(options, commandLine);
}
