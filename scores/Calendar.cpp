/*
 * Splits seconds since the epoch into a date and a time of day; local time is the same split after
 * adding the zone's offset.
 */
#include "scores/Calendar.h"

#include <cstdio>
#include <ctime>

namespace scores {

CivilTime UtcTime(std::int64_t secondsSinceEpoch)
{
    using namespace std::chrono;
    const sys_seconds moment{seconds{secondsSinceEpoch}};
    // Rounds toward the past, so the remainder stays within 0 to 86399 even before 1970: -1 gives
    // 1969-12-31 at 23:59:59.
    const sys_days day = floor<days>(moment);
    return {year_month_day{day}, hh_mm_ss<seconds>{moment - day}};
}

CivilTime LocalTime(std::int64_t secondsSinceEpoch)
{
    // The zone's offset at that moment, summer time included; the calendar does the rest.
    const auto time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // If the conversion fails, the offset is zero and the result is UTC.
    const long offset = ::localtime_r(&time, &local) != nullptr ? local.tm_gmtoff : 0;
    return UtcTime(secondsSinceEpoch + offset);
}

std::string CompactStamp(const CivilTime& time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d",
        static_cast<int>(time.date.year()), static_cast<unsigned>(time.date.month()),
        static_cast<unsigned>(time.date.day()), static_cast<int>(time.time.hours().count()),
        static_cast<int>(time.time.minutes().count()),
        static_cast<int>(time.time.seconds().count()));
    return text;
}

} // namespace scores
