// The numbers on the tools' command lines: read whole or refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tools/CommandLineNumber.h"

namespace {

using tools::ReadDecimal;
using tools::ReadNumber;

// Checks that the number readers accept a text only when all of it is a number that fits, and
// otherwise return an empty optional instead of a partial or clamped value. ReadNumber handles
// integers with optional inclusive bounds; ReadDecimal handles finite doubles. Each table pairs a
// text with the expected result.
TEST(CommandLineNumber, AWholeNumberIsReadWholeOrRefused)
{
    struct Case {
        std::string text;
        std::optional<int> read;
    };
    // A sign is refused even where the value would fit, as in -0, while leading zeros are
    // accepted. The last two texts overflow, the first of them by just one.
    const std::vector<Case> cases{
        {"12", 12},
        {"0", 0},
        {"0012", 12},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+12", std::nullopt},
        {"12abc", std::nullopt},
        {"12 ", std::nullopt},
        {" 12", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber<int>(c.text), c.read) << '"' << c.text << '"';
    }
}

TEST(CommandLineNumber, ANumberOutsideItsRangeIsRefused)
{
    // The second argument is the smallest value accepted and the third the largest, both included.
    EXPECT_EQ(ReadNumber<int>("0", 1), std::nullopt);
    EXPECT_EQ(ReadNumber<int>("1", 1), 1);
    EXPECT_EQ(ReadNumber<int>("3", 4), std::nullopt);
    EXPECT_EQ(ReadNumber<int>("9", 1, 8), std::nullopt);
    EXPECT_EQ(ReadNumber<int>("8", 1, 8), 8);
    // Each type takes what it holds, and no more.
    EXPECT_EQ(ReadNumber<std::uint64_t>("18446744073709551615"),
        std::numeric_limits<std::uint64_t>::max());
    // One more than the maximum must be refused, not wrapped round to 0.
    EXPECT_EQ(ReadNumber<std::uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(ReadNumber<long>("9223372036854775807"), std::numeric_limits<long>::max());
    EXPECT_EQ(ReadNumber<long>("9223372036854775808"), std::nullopt);
}

TEST(CommandLineNumber, ADecimalIsReadWholeAndFiniteOrRefused)
{
    struct Case {
        std::string text;
        std::optional<double> read;
    };
    // Unlike the integers, decimals may have a minus sign and an exponent. 1e999 is well formed
    // but too large for a double, so it is refused rather than read as infinity.
    const std::vector<Case> cases{
        {"-0.25", -0.25},
        {"13", 13.0},
        {"28.148", 28.148},
        {"1e-3", 0.001},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1.5x", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimal(c.text), c.read) << '"' << c.text << '"';
    }
}

} // namespace
