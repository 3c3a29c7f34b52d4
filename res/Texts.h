#pragma once

// Texts the program shows that its string table does not hold: the captions and filters of
// the standard dialogs it opens.

#include <string_view>

namespace res::text {

inline constexpr std::string_view kColorDialogTitle = "颜色";
inline constexpr std::string_view kOpenCaption = "打开";
inline constexpr std::string_view kWaveFilter = "波形文件(*.wav)";

} // namespace res::text
