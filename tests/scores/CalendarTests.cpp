// The stamps in the names of the table's files: a script's for when its game ended, in UTC,
// and a table moved aside's on the local clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "StoreFiles.h"
#include "scores/Calendar.h"

namespace {

TEST(Calendar, StampsInUtc)
{
    const struct {
        std::int64_t seconds;
        const char* stamp;
    } cases[] = {
        {0, "19700101-000000"},
        {-1, "19691231-235959"},
        {951'868'799, "20000229-235959"},
        {951'868'800, "20000301-000000"},
        {1'800'000'000, "20270115-080000"},
        {4'102'444'799, "20991231-235959"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scores::CompactStamp(scores::UtcTime(c.seconds)), c.stamp) << c.seconds;
    }
}

// The zone's offset at the moment itself, summer time included.
TEST(Calendar, LocalStampsFollowTheZone)
{
    const struct {
        const char* zone;
        std::int64_t seconds;
        const char* stamp;
    } cases[] = {
        {"UTC0", 1'800'000'000, "20270115-080000"},
        {"CST-8", 1'800'000'000, "20270115-160000"},
        {"EST5", 1'800'000'000, "20270115-030000"},
        {"EST5", 0, "19691231-190000"},
        // Central Europe: an hour ahead in winter, two in summer.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'800'000'000, "20270115-090000"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'815'000'000, "20270708-004000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const scores_test::ScopedVariable zone("TZ", c.zone);
        ::tzset();
        EXPECT_EQ(scores::CompactStamp(scores::LocalTime(c.seconds)), c.stamp) << c.seconds;
    }
    ::tzset();
}

} // namespace
