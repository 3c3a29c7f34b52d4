// The entry points of the gamepad module: the program loads it by name and reads the pads
// through these.

#include <cstring>
#include <exception>
#include <type_traits>

#include "platform/GamepadModule.h"
#include "platform/sdl/SdlGamepads.h"

extern "C" {

__attribute__((visibility("default"))) platform::gamepad::Pads* zaptile3_open_gamepads(
    int version, char* error, unsigned long errorSize)
{
    if (version != platform::gamepad::kVersion) {
        return nullptr;
    }
    // No exception may cross into the program, which may be built otherwise.
    try {
        return new platform::SdlGamepads();
    } catch (const std::exception& failure) {
        if (error != nullptr && errorSize > 0) {
            std::strncpy(error, failure.what(), errorSize - 1);
            error[errorSize - 1] = '\0';
        }
        return nullptr;
    }
}

__attribute__((visibility("default"))) void zaptile3_close_gamepads(platform::gamepad::Pads* pads)
{
    delete pads;
}

} // extern "C"

// The program calls these through the types it knows them by.
static_assert(std::is_same_v<decltype(&zaptile3_open_gamepads), platform::gamepad::CreateFunction>);
static_assert(
    std::is_same_v<decltype(&zaptile3_close_gamepads), platform::gamepad::DestroyFunction>);
