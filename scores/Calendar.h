#pragma once

// Moments as the calendar and the clock tell them, for the table's dates and the names of its
// files.

#include <chrono>
#include <cstdint>
#include <string>

namespace scores {

struct CivilTime {
    std::chrono::year_month_day date;
    std::chrono::hh_mm_ss<std::chrono::seconds> time;
};

// In UTC.
CivilTime UtcTime(std::int64_t secondsSinceEpoch);
// On the local clock, as the system's time zone sets it.
CivilTime LocalTime(std::int64_t secondsSinceEpoch);

// "20261216-051011": for file names, which then sort as time goes.
std::string CompactStamp(const CivilTime& time);

} // namespace scores
