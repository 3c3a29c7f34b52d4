#pragma once

// Numbers on the tools' command lines are read whole or refused: "12abc", " 12", "+12", "" and
// a number too large for its type are mistakes to report, never 12 or a wrapped value.

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace tools {

// `text` as a number of decimal digits and nothing else (no sign, no space) within
// least..most; nothing otherwise.
template <std::integral Number>
std::optional<Number> ReadNumber(
    std::string_view text, Number least = 0, Number most = std::numeric_limits<Number>::max())
{
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// `text` as a finite decimal number ("-0.25", "13", "1e-3") and nothing else; nothing
// otherwise.
inline std::optional<double> ReadDecimal(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace tools
