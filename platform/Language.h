#pragma once

// Which language the player reads: Chinese, the language the texts are written in, or
// English, the one catalogue beside it. It follows the locale as gettext does: the locale is
// the first of LC_ALL, LC_MESSAGES and LANG that is set; unless it is C or POSIX, LANGUAGE, a
// list of languages in order of preference, comes before it. A language without a catalogue
// is passed over; no locale at all, C, POSIX and a list of languages without a catalogue read
// Chinese.

#include <functional>
#include <string_view>

namespace platform {

enum class Language { Chinese, English };

// The value of an environment variable, or nullptr when it is not set.
using Environment = std::function<const char*(const char* name)>;

Language ChooseLanguage(const Environment& environment);

// The process's own environment.
Language ChooseLanguage();

// The catalogue's name: "zh_CN" or "en".
std::string_view LanguageName(Language language);

} // namespace platform
