// The entry points of the sound module: the program loads it by name and makes its player
// through these.

#include <exception>
#include <filesystem>
#include <type_traits>

#include "platform/SoundModule.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace {

using platform::sound_module::CreateFunction;
using platform::sound_module::DestroyFunction;

} // namespace

extern "C" {

__attribute__((visibility("default"))) platform::SoundPlayer* zaptile3_create_sound_player(
    int version, const char* dataFolder, const char* defaultSound)
{
    if (version != platform::sound_module::kVersion || dataFolder == nullptr
        || defaultSound == nullptr) {
        return nullptr;
    }
    // No exception may cross into the program, which may be built otherwise.
    try {
        return new platform::SdlSoundPlayer(dataFolder, defaultSound);
    } catch (const std::exception&) {
        return nullptr;
    }
}

__attribute__((visibility("default"))) void zaptile3_destroy_sound_player(
    platform::SoundPlayer* player)
{
    delete player;
}

} // extern "C"

// The program calls these through the types it knows them by.
static_assert(std::is_same_v<decltype(&zaptile3_create_sound_player), CreateFunction>);
static_assert(std::is_same_v<decltype(&zaptile3_destroy_sound_player), DestroyFunction>);
