/*
 * Formats what tuning and trials report, and picks the stream for each kind: progress and game
 * figures go to the standard error, the generated header and the evaluation's results to the
 * standard output, which can so be redirected without log lines in it. Weights are matched by
 * position, entry i of a mean belonging to kWeightFields[i].
 */
#include "tools/TuneReport.h"

#include <cstdio>
#include <string_view>

namespace tune {

using player::kWeightCount;
using player::kWeightFields;

void PrintGeneration(int generation, double seconds, double best, double bestQuarter, double median)
{
    std::fprintf(stderr, "generation %d (%.0f s): best %.0f, best quarter %.0f, median %.0f\n",
        generation, seconds, best, bestQuarter, median);
}

void PrintMean(const Vector& mean)
{
    std::fprintf(stderr, "  mean");
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        // The name goes through a string because %s needs a terminating zero.
        std::fprintf(stderr, " %s=%.3f", std::string(kWeightFields[i].name).c_str(), mean[i]);
    }
    std::fprintf(stderr, "\n");
}

void PrintTunedHeader(const Vector& mean, std::uint64_t seed, const std::string& commandLine)
{
    std::printf("#pragma once\n\n");
    std::printf("// The computer player's weights, as the tuner printed them (seed %llu):\n//\n",
        static_cast<unsigned long long>(seed));
    std::printf("//   %s\n//\n", commandLine.c_str());
    std::printf(
        "// its standard output written here, its log to tools/player-weights/tune-log.txt.\n\n");
    std::printf("#include \"player/Evaluation.h\"\n\nnamespace player {\n\n");
    std::printf("inline constexpr Weights kTunedWeights{\n");
    // Designated initializers must follow the order of declaration, so kWeightFields has to list
    // the fields as Weights declares them.
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        const std::string_view name = kWeightFields[i].name;
        // The four clears entries must be adjacent: the first writes them all as one array, and
        // the branch below passes over the other three.
        if (name == "clears[0]") {
            std::printf("    .clears = {%.4f, %.4f, %.4f, %.4f},\n", mean[i], mean[i + 1],
                mean[i + 2], mean[i + 3]);
        } else if (!name.starts_with("clears")) {
            std::printf("    .%s = %.4f,\n", std::string(name).c_str(), mean[i]);
        }
    }
    std::printf("};\n\n} // namespace player\n");
}

void PrintFigures(const char* what, const player::TrialFigures& f)
{
    // The whole line is one call, which keeps the lines of games played in parallel from mixing.
    std::fprintf(stderr,
        "%s: %ld pieces, %ld rows, score %ld, %.2f points a row, landings filling 1/2/3/4 rows "
        "%ld/%ld/%ld/%ld, tallest stack %d, %s\n",
        what, f.pieces, f.rows, f.score, f.PointsPerRow(), f.landings[1], f.landings[2],
        f.landings[3], f.landings[4], f.highestStack, f.ended ? "ENDED" : "still running");
}

void PrintEvaluation(const player::TrialFigures& figures, double seconds)
{
    std::printf("pieces %ld\nrows %ld\nscore %ld\npoints_per_row %.3f\nended %s\n"
                "tallest_stack %d\nrefused_actions %ld\nseconds %.1f\n",
        figures.pieces, figures.rows, figures.score, figures.PointsPerRow(),
        figures.ended ? "yes" : "no", figures.highestStack, figures.refusedActions, seconds);
}

} // namespace tune
