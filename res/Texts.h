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

// Every message box is captioned with the program's title.
inline constexpr platform::FrameworkTexts kFrameworkTexts{
    LoadString(AFX_IDS_APP_TITLE), kNotAnInteger, kIntegerRange};

} // namespace res::text
