#pragma once

// What the program says on the command line is in the player's language: the texts are
// looked up in the catalogue before their values go in.

#include <QString>

#include <string_view>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"

namespace cli {

// A text of the program's (marked with ZT_TEXT) in the player's language.
inline QString Text(std::string_view text) { return platform::Translated(text); }

// Says on standard error what went wrong, after the program's name.
void TellError(const QString& message);

} // namespace cli
