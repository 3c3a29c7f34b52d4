/*
 * Sets a variable only when it is absent, keeps its name in a list shared by the whole process,
 * and leaves the listed names out of the copied environment.
 */
#include "platform/OwnVariables.h"

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

std::vector<std::string>& OwnNames()
{
    static std::vector<std::string> names;
    return names;
}

bool IsOwn(std::string_view entry)
{
    // The whole name up to the first '=' is compared, so an own variable AB does not hide ABC=1.
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& own : OwnNames()) {
        if (name == own) {
            return true;
        }
    }
    return false;
}

} // namespace

void SetOwnVariable(const char* name, const char* value)
{
    if (std::getenv(name) != nullptr) {
        return;
    }
    if (::setenv(name, value, 0) == 0) {
        OwnNames().emplace_back(name);
    }
}

std::vector<std::string> EnvironmentForPrograms()
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (!IsOwn(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

} // namespace platform
