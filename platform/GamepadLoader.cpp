#include "platform/GamepadLoader.h"

#include <dlfcn.h>

#include <array>

#include "platform/ModuleFile.h"

namespace platform::gamepad {

PadsHandle OpenPads(const std::filesystem::path& module, std::string& error)
{
    void* const handle = OpenModuleFile(module, error);
    if (handle == nullptr) {
        return {nullptr, nullptr};
    }
    // POSIX gives functions through dlsym's object pointer.
    const auto create = reinterpret_cast<CreateFunction>(dlsym(handle, kCreateEntry));
    const auto destroy = reinterpret_cast<DestroyFunction>(dlsym(handle, kDestroyEntry));
    if (create == nullptr || destroy == nullptr) {
        dlclose(handle);
        error = module.string() + " is not a gamepad module of this program";
        return {nullptr, nullptr};
    }
    std::array<char, 512> reason{};
    Pads* const pads = create(kVersion, reason.data(), reason.size());
    if (pads == nullptr) {
        // The module may have started threads of its own by now: it stays.
        error = reason[0] != '\0' ? std::string(reason.data())
                                  : module.string() + " belongs to another build of this program";
        return {nullptr, nullptr};
    }
    return {pads, destroy};
}

} // namespace platform::gamepad
