#pragma once

// The numbers the game is played by, said once: what the engine, the view, the dialogs, the
// script reader, the bot and the benchmarks all go by.

#include <array>
#include <string_view>

#include "platform/VirtualKeys.h"

namespace engine::rules {

// Speeds run 1..20; after 20 comes 1 again.
inline constexpr int kLowestSpeed = 1;
inline constexpr int kTopSpeed = 20;
inline constexpr int kDefaultStartSpeed = kLowestSpeed;
// Start on a game in progress begins a new one at this speed, whatever the start speed.
inline constexpr int kRestartSpeed = 8;

inline constexpr int kPointsPerLine = 10;
// The speed rises by one each time the score passes another 500 points.
inline constexpr int kPointsPerSpeedUp = 500;
// A fast drop is this many gravity steps.
inline constexpr int kFastDownSteps = 5;

// The one gravity timer and its interval in milliseconds at a speed: 760 at speed 1, 0 at
// speed 20, which the platform runs at its shortest interval.
inline constexpr unsigned kGravityTimer = 1;
constexpr unsigned TimerInterval(int speed)
{
    return static_cast<unsigned>((kTopSpeed - speed) * 40);
}

// The four keys a game starts with.
inline constexpr int kDefaultKeyLeft = win::VK_LEFT;
inline constexpr int kDefaultKeyRight = win::VK_RIGHT;
inline constexpr int kDefaultKeyRotate = 'T';
inline constexpr int kDefaultKeyDown = win::VK_DOWN;
// A key binding keeps the low 8 bits of a virtual-key code.
inline constexpr int kLargestKeyCode = 0xFF;

// A block colour is 0x00BBGGRR; the game starts with black blocks.
inline constexpr unsigned kDefaultBlockColor = 0x000000;
inline constexpr unsigned kLargestColor = 0xFFFFFF;

// The sounds a game starts with, played by name from beside the program.
inline constexpr std::string_view kDefaultOperWav = "OPER.WAV";
inline constexpr std::string_view kDefaultAddWav = "ADDM.WAV";
inline constexpr std::string_view kDefaultPassWav = "PASS.WAV";
inline constexpr std::string_view kDefaultOverWav = "OVER.WAV";
inline constexpr int kDefaultSoundOn = 1;

} // namespace engine::rules
