#pragma once

// The program's own modules (sound, gamepads) are loaded only when wanted, so that the game
// starts without their libraries.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Translate.h"

namespace platform {

// The module's handle, every symbol resolved at once so that a module missing a library is
// found out here and not at the first call into it; nullptr, and why not in `error`, when it
// cannot be loaded. Only a regular file is taken: dlopen would wait for ever on a pipe put in
// the module's place.
void* OpenModuleFile(const std::filesystem::path& module, std::string& error);

// Why a module of the program's own name is refused: it answers for another version of the
// entry points. The module's file goes in its place.
inline constexpr std::string_view kAnotherBuild = ZT_TEXT("zaptile3", "%1 属于本程序的另一个版本");

} // namespace platform
