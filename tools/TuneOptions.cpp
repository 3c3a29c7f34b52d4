/*
 * Turns the command line into Options in one pass that stops at the first mistake, and rebuilds
 * the command as text on the way. Options with a value fetch it through one lambda, which also
 * moves the loop past it; the number readers then take it whole or refuse it. An option given
 * twice keeps its last value, while the text keeps both.
 */
#include "tools/TuneOptions.h"

#include <algorithm>
#include <cstdio>

#include "tools/CommandLineNumber.h"

namespace tune {

namespace {

using player::kWeightCount;
using player::kWeightFields;

// Reads `text` into `value` if it is a whole number within least..most.
template <class Number> bool Read(std::string_view text, Number& value, Number least = 0)
{
    const std::optional<Number> read = tools::ReadNumber<Number>(text, least);
    if (read) {
        value = *read;
    }
    return read.has_value();
}

} // namespace

std::optional<Options> ReadOptions(int argc, const char* const* argv, std::string& commandLine)
{
    Options options;
    // A fixed name rather than argv[0], so the text does not depend on how the program was
    // started.
    commandLine = "zaptile3-tune-player";
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string_view arg = argv[i];
        commandLine += ' ';
        commandLine += arg;
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                // The caller overwrites `ok` with its reader's result, so the empty text returned
                // here must be refused as well; ReadNumber and ReadWeights both do so.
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
            ok = Read(value(), options.generations, 1);
        } else if (arg == "--population") {
            ok = Read(value(), options.population, 4);
        } else if (arg == "--games") {
            ok = Read(value(), options.games, 1);
        } else if (arg == "--pieces") {
            // The bound is 1L because Read deduces a single type from the field and the bound
            // together.
            ok = Read(value(), options.pieces, 1L);
        } else if (arg == "--jobs") {
            ok = Read(value(), options.jobs, 1);
        } else if (arg == "--evaluate") {
            long pieces = 0;
            ok = Read(value(), pieces, 1L);
            options.evaluate = pieces;
        } else if (arg == "--compare") {
            long pieces = 0;
            ok = Read(value(), pieces, 1L);
            options.compare = pieces;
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
    return ok ? std::optional(options) : std::nullopt;
}

std::optional<player::Weights> ReadWeights(std::string_view text)
{
    player::Weights weights;
    for (std::size_t i = 0; i < kWeightCount; ++i) {
        // With no comma left, `end` is the whole length. That is right for the last weight only:
        // earlier it means too few numbers, and a comma after the last means too many.
        const std::size_t end = std::min(text.find(','), text.size());
        const std::optional<double> value = tools::ReadDecimal(text.substr(0, end));
        // A comma after each number but the last.
        if (!value || (i + 1 < kWeightCount) == (end == text.size())) {
            return std::nullopt;
        }
        kWeightFields[i].get(weights) = *value;
        // From "0.5,-2" this drops four characters and leaves "-2". After the last number there is
        // no comma to drop, so the step is capped at the length.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return weights;
}

void PrintUsage(const char* program)
{
    std::fprintf(stderr,
        "usage: %s [--seed N] [--generations N] [--population N] [--games N] [--pieces N] "
        "[--jobs N]\n       %s --evaluate PIECES [--dealt-before N] [--ticks] [--weights "
        "W,W,...]\n       %s --compare PIECES [--jobs N]\n",
        program, program, program);
}

} // namespace tune
