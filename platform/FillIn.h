#pragma once

// A text looked up in the player's language takes its values where that language puts them:
// %1, %2, ... (as QString::arg has them), each filled in once, left to right, so that a value
// holding "%1" itself stays as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

inline std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (text[at] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            filled += *(values.begin() + index);
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

} // namespace platform
