#include "platform/GamepadLoader.h"

#include <dlfcn.h>

#include <array>

#include "platform/FillIn.h"
#include "platform/ModuleFile.h"
#include "platform/Translate.h"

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
        error = FillIn(Tr(ZT_TEXT("zaptile3", "%1 不是本程序的手柄模块")), {module.string()});
        return {nullptr, nullptr};
    }
    std::array<char, 512> reason{};
    Pads* const pads = create(kVersion, reason.data(), reason.size());
    if (pads == nullptr) {
        // The module may have started threads of its own by now: it stays.
        // The module's reason is SDL's own words.
        error = reason[0] != '\0' ? std::string(reason.data())
                                  : FillIn(Tr(kAnotherBuild), {module.string()});
        return {nullptr, nullptr};
    }
    return {pads, destroy};
}

} // namespace platform::gamepad
