#pragma once

// The program's texts are written in Chinese, its first language. A text a player reads is
// marked where it is written, ZT_TEXT("zaptile3", "开始游戏"), so that the catalogue tool
// (lupdate, told that ZT_TEXT is QT_TRANSLATE_NOOP) collects it, and looked up with Tr where
// it is shown: in the player's language when a catalogue for it is installed, else as written.
// Every text is in the one context "zaptile3", so a text reads the same wherever it appears
// and its lookup needs nothing but the text.

#include <string_view>

#define ZT_TEXT(context, text) text

namespace platform {

inline constexpr const char* kTextContext = "zaptile3";

// Finds the translation of a text, or an empty view when the catalogue has none. What it
// gives must stay valid for the rest of the run. It is called from any thread.
using Translation = std::string_view (*)(std::string_view source);

// Installed once, before any thread starts and before anything is shown; none (the default,
// and nullptr) leaves every text as written.
void InstallTranslation(Translation translation);

// The text as the player's catalogue has it, or as written.
std::string_view Tr(std::string_view source);

} // namespace platform
