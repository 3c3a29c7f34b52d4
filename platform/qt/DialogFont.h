#pragma once

// The fonts dialogs are laid out in. The fonts the templates name are rarely installed
// here, so each has stand-ins of the same look that carry the Chinese glyphs.

#include <QFont>
#include <QStringList>

#include <string_view>

namespace platform {

// The dialog manager's own font, for a template that names none.
inline constexpr std::string_view kSystemFontName = "System";

// The families tried for a template's font, best first.
QStringList DialogFontFamilies(std::string_view fontName);

// The template's font, made of the installed families among DialogFontFamilies.
QFont DialogFont(std::string_view fontName, int pointSize);

} // namespace platform
