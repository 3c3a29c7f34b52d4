#pragma once

// Who made the game and where to find them: the board and the about box show these same texts.

#include <string_view>

namespace res {

inline constexpr std::string_view kMakerName = "zaptile3 开发组";
inline constexpr std::string_view kMakerAddress = "https://zaptile3.example.org";

} // namespace res
