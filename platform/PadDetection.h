#pragma once

// Whether the program should read pads at all: what the player said in ZAPTILE3_GAMEPAD,
// and otherwise whether the system has a pad among its input devices.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::gamepad {

inline constexpr const char* kSwitchVariable = "ZAPTILE3_GAMEPAD";

// 1: pads are read from the start, whatever is found. 0: never. Unset or empty: once a pad
// is found. Any other value is a mistake, told in `warning`, and pads are found as usual.
enum class Switch { On, Off, Detect };
Switch ParseSwitch(const char* value, std::string& warning);

// True when the capability bitmap of an event device's keys, as the kernel writes it in
// sysfs (words of hexadecimal, the highest first), has a joystick's or a gamepad's buttons.
bool HasPadButtons(std::string_view keyCapabilities);

// True when `devices` (/dev/input) holds a joystick (js0, ...) or an event device whose
// capabilities in `classes` (/sys/class/input) have a pad's buttons. Keyboards and mice are
// event devices too, hence the look at what they can do.
bool AnyPad(const std::filesystem::path& devices, const std::filesystem::path& classes);

} // namespace platform::gamepad
