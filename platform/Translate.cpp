/*
 * Sends texts through the one installed lookup function, falling back on the source text.
 */
#include "platform/Translate.h"

namespace platform {

namespace {

Translation g_translation = nullptr;

} // namespace

void InstallTranslation(Translation translation) { g_translation = translation; }

std::string_view Tr(std::string_view source)
{
    if (g_translation == nullptr || source.empty()) {
        return source;
    }
    const std::string_view translated = g_translation(source);
    // A text without a translation shows in Chinese, not as a blank.
    return translated.empty() ? source : translated;
}

} // namespace platform
