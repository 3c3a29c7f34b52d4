#pragma once

// What the board says: its title line, the status panel's rule lines and labels, and the
// three words for the state of the game, as written: the painter shows them in the player's
// language. The board's layout places them.

#include <string_view>

#include "platform/Translate.h"

namespace res::board {

inline constexpr std::string_view kTitle = ZT_TEXT("zaptile3", "Fallbrik游戏 3.0 For Windows");
inline constexpr std::string_view kRule = "==============";
inline constexpr std::string_view kStateLabel = ZT_TEXT("zaptile3", "状态:");
inline constexpr std::string_view kScoreLabel = ZT_TEXT("zaptile3", "积分: ");
inline constexpr std::string_view kSpeedLabel = ZT_TEXT("zaptile3", "速度: ");

inline constexpr std::string_view kRunning = ZT_TEXT("zaptile3", "运行中");
inline constexpr std::string_view kPaused = ZT_TEXT("zaptile3", "已暂停");
inline constexpr std::string_view kStopped = ZT_TEXT("zaptile3", "已停止");

} // namespace res::board
