#pragma once

// What the board says: its title line, the status panel's rule lines and labels, and the
// three words for the state of the game. The board's layout places them.

#include <string_view>

namespace res::board {

inline constexpr std::string_view kTitle = "Fallbrik游戏 3.0 For Windows";
inline constexpr std::string_view kRule = "==============";
inline constexpr std::string_view kStateLabel = "状态:";
inline constexpr std::string_view kScoreLabel = "积分: ";
inline constexpr std::string_view kSpeedLabel = "速度: ";

inline constexpr std::string_view kRunning = "运行中";
inline constexpr std::string_view kPaused = "已暂停";
inline constexpr std::string_view kStopped = "已停止";

} // namespace res::board
