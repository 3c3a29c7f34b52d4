// The tuner's command line: each option with its value in range, every number read whole.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/TuneOptions.h"

namespace {

// The weights as the tuner's log prints them, 1, 2, 3, ... in the order of kWeightFields.
std::string CountingWeights(std::size_t count)
{
    std::string text;
    // Counts from 1 so that no weight is zero. A count of 3 gives "1.5,2.5,3.5", with no comma
    // before the first or after the last.
    for (std::size_t i = 1; i <= count; ++i) {
        text += (i > 1 ? "," : "") + std::to_string(i) + ".5";
    }
    return text;
}

// Runs the option reader on a command line made from args. Takes args by value because the program
// name has to be put in front, where argv[0] belongs.
std::optional<tune::Options> Read(std::vector<std::string> args, std::string* commandLine = nullptr)
{
    args.insert(args.begin(), "zaptile3-tune-player");
    // These pointers refer into the strings of args, so args must not change once they are
    // collected.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::string line;
    std::optional<tune::Options> options
        = tune::ReadOptions(static_cast<int>(argv.size()), argv.data(), line);
    if (commandLine != nullptr) {
        *commandLine = line;
    }
    return options;
}

TEST(TuneOptions, EveryValueIsReadWholeAndInRangeOrTheLineIsRefused)
{
    const std::string weights = CountingWeights(player::kWeightCount);
    struct Case {
        std::vector<std::string> args;
        bool read;
    };
    // Limits are tested from both sides: a population of 4 is read and 3 refused, and the largest
    // 64-bit seed is read but not the next number. The weights must be exactly kWeightCount finite
    // numbers, so one too few, one too many, a trailing comma and nan all refuse the line.
    const std::vector<Case> cases{
        {{}, true},
        {{"--evaluate", "12"}, true},
        {{"--evaluate", "12abc"}, false},
        {{"--evaluate", " 12"}, false},
        {{"--evaluate", ""}, false},
        {{"--evaluate", "0"}, false},
        {{"--evaluate", "-1"}, false},
        {{"--evaluate", "99999999999999999999"}, false},
        {{"--evaluate"}, false},
        {{"--evaluate", "12", "--dealt-before", "0", "--ticks"}, true},
        {{"--evaluate", "12", "--dealt-before", "7x"}, false},
        {{"--seed", "18446744073709551615"}, true},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", "-1"}, false},
        {{"--generations", "0"}, false},
        {{"--population", "4"}, true},
        {{"--population", "3"}, false},
        {{"--games", "1"}, true},
        {{"--games", "1.0"}, false},
        {{"--pieces", "2500"}, true},
        {{"--pieces", "2,500"}, false},
        {{"--jobs", "0"}, false},
        {{"--evaluate", "5", "--weights", weights}, true},
        {{"--evaluate", "5", "--weights", CountingWeights(player::kWeightCount - 1)}, false},
        {{"--evaluate", "5", "--weights", CountingWeights(player::kWeightCount + 1)}, false},
        {{"--evaluate", "5", "--weights", weights + ","}, false},
        {{"--evaluate", "5", "--weights", "nan," + weights.substr(weights.find(',') + 1)}, false},
        {{"--evaluate", "5", "--weights", " " + weights}, false},
        {{"--frobnicate"}, false},
    };
    for (const Case& c : cases) {
        std::string line;
        // The brackets make an empty argument or a leading blank visible in the failure message.
        for (const std::string& arg : c.args) {
            line += " [" + arg + "]";
        }
        EXPECT_EQ(Read(c.args).has_value(), c.read) << line;
    }
}

TEST(TuneOptions, TheValuesGoWhereTheirOptionsSay)
{
    std::string commandLine;
    const std::optional<tune::Options> options
        = Read({"--seed", "7", "--generations", "3", "--population", "8", "--games", "2",
                   "--pieces", "90", "--jobs", "1"},
            &commandLine);
    // The optional is dereferenced below, so a refused line has to end the test here.
    ASSERT_TRUE(options);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->generations, 3);
    EXPECT_EQ(options->population, 8);
    EXPECT_EQ(options->games, 2);
    EXPECT_EQ(options->pieces, 90);
    EXPECT_EQ(options->jobs, 1);
    // Without --evaluate the field stays an empty optional, which is different from holding a
    // number.
    EXPECT_FALSE(options->evaluate);
    // The tuned header names the command that made it.
    EXPECT_EQ(commandLine,
        "zaptile3-tune-player --seed 7 --generations 3 --population 8 --games 2 --pieces 90 "
        "--jobs 1");

    // --ticks takes no value, so the --weights after it must still be read as an option of its
    // own.
    const std::optional<tune::Options> evaluate = Read({"--evaluate", "100000", "--dealt-before",
        "123456", "--ticks", "--weights", CountingWeights(player::kWeightCount)});
    ASSERT_TRUE(evaluate);
    EXPECT_EQ(evaluate->evaluate, 100000);
    EXPECT_EQ(evaluate->dealtBefore, 123456);
    EXPECT_TRUE(evaluate->ticks);
    ASSERT_TRUE(evaluate->weights);
    player::Weights weights = *evaluate->weights;
    for (std::size_t i = 0; i < player::kWeightCount; ++i) {
        // Field 0 expects 1.5, field 1 expects 2.5 and so on. The values all differ, so swapped
        // fields are noticed, and halves are exact in binary, so plain equality will do.
        EXPECT_EQ(player::kWeightFields[i].get(weights), static_cast<double>(i + 1) + 0.5)
            << player::kWeightFields[i].name;
    }
}

} // namespace
