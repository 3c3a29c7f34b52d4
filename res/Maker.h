#pragma once

// Who made the game and where to find them: the board and the about box show these same texts.

#include <string_view>

#include "platform/Translate.h"

namespace res {

inline constexpr std::string_view kMakerName = ZT_TEXT("zaptile3", "zaptile3 开发组");
inline constexpr std::string_view kMakerAddress = "https://zaptile3.example.org";

} // namespace res
