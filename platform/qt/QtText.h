#pragma once

// The game's texts are UTF-8 (string views, CString); Qt's are QString. Every crossing
// goes through here.

#include <QString>

#include <string>
#include <string_view>

#include "platform/CString.h"
#include "platform/Translate.h"

namespace platform {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString ToQString(const std::string& text) { return ToQString(std::string_view(text)); }

inline QString ToQString(const CString& text) { return ToQString(std::string_view(text.str())); }

inline CString ToCString(const QString& text) { return CString(text.toStdString()); }

// A text of the program's (marked with ZT_TEXT) in the player's language.
inline QString Translated(std::string_view text) { return ToQString(Tr(text)); }

} // namespace platform
