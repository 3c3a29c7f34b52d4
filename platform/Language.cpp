/*
 * Picks the display language from environment variables, looked up through a function so that the
 * choice can run on other values than the process's own. The locale is settled first, because a
 * plain one ends the matter before LANGUAGE is read. Every path that finds no known language ends
 * in Chinese.
 */
#include "platform/Language.h"

#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// The language a locale or a LANGUAGE entry names (ll, ll_CC, ll_CC.charset@modifier), when
// it has a catalogue.
std::optional<Language> Named(std::string_view name)
{
    // Only the language part counts: "en_GB.UTF-8" is cut to "en".
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    if (language == "zh") {
        return Language::Chinese;
    }
    if (language == "en") {
        return Language::English;
    }
    return std::nullopt;
}

// The charset is cut off first, so "C.UTF-8" is as plain as "C".
bool IsPlain(std::string_view locale)
{
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return locale.empty() || name == "C" || name == "POSIX";
}

} // namespace

Language ChooseLanguage(const Environment& environment)
{
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = environment(name);
        return text == nullptr ? std::string_view() : std::string_view(text);
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to nothing counts as unset, and the next is tried.
        if (locale = value(name); !locale.empty()) {
            break;
        }
    }
    if (IsPlain(locale)) {
        return Language::Chinese;
    }
    // Once LANGUAGE lists languages, the locale's own is not consulted.
    std::string_view preferences = value("LANGUAGE");
    if (preferences.empty()) {
        return Named(locale).value_or(Language::Chinese);
    }
    // With "fr:en", "fr" has no catalogue and is passed over, then "en" gives English. An empty
    // entry is passed over likewise.
    while (!preferences.empty()) {
        const std::size_t colon = preferences.find(':');
        if (const auto language = Named(preferences.substr(0, colon))) {
            return *language;
        }
        preferences
            = colon == std::string_view::npos ? std::string_view() : preferences.substr(colon + 1);
    }
    return Language::Chinese;
}

Language ChooseLanguage()
{
    return ChooseLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

std::string_view LanguageName(Language language)
{
    return language == Language::English ? "en" : "zh_CN";
}

} // namespace platform
