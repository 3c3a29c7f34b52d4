#pragma once

// Loads the gamepad module (see GamepadModule.h) and opens the pads through it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/GamepadModule.h"

namespace platform::gamepad {

using PadsHandle = std::unique_ptr<Pads, DestroyFunction>;

// The pads read through `module`, or nullptr with the reason in `error`. The module stays
// loaded until the program ends: the libraries it brought may keep threads of their own.
PadsHandle OpenPads(const std::filesystem::path& module, std::string& error);

} // namespace platform::gamepad
