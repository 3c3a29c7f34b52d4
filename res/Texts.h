#pragma once

// Texts the program shows that its string table does not hold: the captions and filters of
// the standard dialogs it opens, and the framework's own texts. Each is looked up in the
// player's language where it is shown.

#include <string_view>

#include "platform/FrameworkTexts.h"
#include "platform/Translate.h"
#include "res/StringTable.h"

namespace res::text {

inline constexpr std::string_view kColorDialogTitle = ZT_TEXT("zaptile3", "颜色");
inline constexpr std::string_view kOpenCaption = ZT_TEXT("zaptile3", "打开");
inline constexpr std::string_view kWaveFilter = ZT_TEXT("zaptile3", "波形文件(*.wav)");

// What a dialog says of a field it refuses: not an integer; out of range (%1 the smallest
// value it takes, %2 the largest).
inline constexpr std::string_view kNotAnInteger = ZT_TEXT("zaptile3", "请键入一个整数。");
inline constexpr std::string_view kIntegerRange
    = ZT_TEXT("zaptile3", "“请填入一个在%1和%2之间的整数。”");

// The about box's answer to a key it has no use for: the game's own joke, in no language.
inline constexpr std::string_view kAboutKeyAnswer = "what??";

// The recording of a game stopped during play (%1 the file, %2 why).
inline constexpr std::string_view kRecordingStopped
    = ZT_TEXT("zaptile3", "无法继续写入录像文件 %1：%2。\n游戏继续进行，但录像到此为止。");

// The status bar while the computer plays a game in the window, and once its game is over
// (%1 its score).
inline constexpr std::string_view kComputerPlaying
    = ZT_TEXT("zaptile3", "电脑演示中，按 Esc、停止或开始结束");
inline constexpr std::string_view kComputerDone
    = ZT_TEXT("zaptile3", "电脑演示的一局结束了，%1 分；按 Esc、停止或开始返回");
// Whose game the window shows while the computer plays: the caption's first part.
inline constexpr std::string_view kComputerGame = ZT_TEXT("zaptile3", "电脑演示");

// Every message box is captioned with the program's title. The framework looks the other
// two up in the player's language where it shows them.
inline constexpr platform::FrameworkTexts kFrameworkTexts{
    WrittenString(AFX_IDS_APP_TITLE), kNotAnInteger, kIntegerRange};

} // namespace res::text
