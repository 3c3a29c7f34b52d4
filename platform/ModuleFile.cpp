#include "platform/ModuleFile.h"

#include <dlfcn.h>

#include "platform/FillIn.h"
#include "platform/RegularFile.h"
#include "platform/Translate.h"

namespace platform {

void* OpenModuleFile(const std::filesystem::path& module, std::string& error)
{
    if (const std::string kind = CheckRegularFile(module.string()); !kind.empty()) {
        // The file, then why it is refused.
        error = FillIn(Tr(ZT_TEXT("zaptile3", "%1：%2")), {module.string(), kind});
        return nullptr;
    }
    void* const handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // The loader's own words, as the system gives them.
        const char* reason = dlerror();
        error = reason != nullptr
            ? std::string(reason)
            : FillIn(Tr(ZT_TEXT("zaptile3", "无法加载 %1")), {module.string()});
    }
    return handle;
}

} // namespace platform
