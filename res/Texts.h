#pragma once

// Texts the program shows that its string table does not hold: the captions and filters of
// the standard dialogs it opens, and the framework's own texts.

#include <string_view>

#include "platform/FrameworkTexts.h"
#include "res/StringTable.h"

namespace res::text {

inline constexpr std::string_view kColorDialogTitle = "颜色";
inline constexpr std::string_view kOpenCaption = "打开";
inline constexpr std::string_view kWaveFilter = "波形文件(*.wav)";

// What a dialog says of a field it refuses: not an integer; out of range (%1 the smallest
// value it takes, %2 the largest).
inline constexpr std::string_view kNotAnInteger = "请键入一个整数。";
inline constexpr std::string_view kIntegerRange = "“请填入一个在%1和%2之间的整数。”";

// The about box's answer to a key it has no use for.
inline constexpr std::string_view kAboutKeyAnswer = "what??";

// The recording of a game stopped during play (%1 the file, %2 why).
inline constexpr std::string_view kRecordingStopped
    = "无法继续写入录像文件 %1：%2。\n游戏继续进行，但录像到此为止。";

// The status bar while the computer plays a game in the window, and once its game is over
// (%1 its score).
inline constexpr std::string_view kComputerPlaying = "电脑演示中，按 Esc、停止或开始结束";
inline constexpr std::string_view kComputerDone
    = "电脑演示的一局结束了，%1 分；按 Esc、停止或开始返回";
// Whose game the window shows while the computer plays: the caption's first part, and the
// first words of its board's name for screen readers.
inline constexpr std::string_view kComputerGame = "电脑演示";

// Every message box is captioned with the program's title.
inline constexpr platform::FrameworkTexts kFrameworkTexts{
    LoadString(AFX_IDS_APP_TITLE), kNotAnInteger, kIntegerRange};

} // namespace res::text
