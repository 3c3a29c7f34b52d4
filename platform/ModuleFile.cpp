#include "platform/ModuleFile.h"

#include <dlfcn.h>

#include "platform/RegularFile.h"

namespace platform {

void* OpenModuleFile(const std::filesystem::path& module, std::string& error)
{
    if (const std::string kind = CheckRegularFile(module.string()); !kind.empty()) {
        error = module.string() + ": " + kind;
        return nullptr;
    }
    void* const handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + module.string();
    }
    return handle;
}

} // namespace platform
