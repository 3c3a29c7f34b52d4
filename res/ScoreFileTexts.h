#pragma once

// The texts of the best-scores files: why the table, a script or the data folder could not be
// read or written, and what the table's file holds that is wrong. Printf-style where they
// take values; a reason (`%s` last) is platform::DescribeSystemError's or one of these.

#include <string_view>

#include "platform/Translate.h"

namespace res::scores::files {

// What is wrong in a table file; the line number goes before it (kAtLine).
inline constexpr std::string_view kAtLine = ZT_TEXT("zaptile3", "第 %d 行：%s");
inline constexpr std::string_view kTableEmpty = ZT_TEXT("zaptile3", "文件是空的");
inline constexpr std::string_view kLastLineCut = ZT_TEXT("zaptile3", "最后一行不完整");
inline constexpr std::string_view kTextAfterEnd = ZT_TEXT("zaptile3", "结束行之后还有内容");
inline constexpr std::string_view kNotATable = ZT_TEXT("zaptile3", "这不是 zaptile3 的排行榜");
inline constexpr std::string_view kEndMiscounts
    = ZT_TEXT("zaptile3", "结束行的条目数与上面的条目不符");
inline constexpr std::string_view kUnknownLine = ZT_TEXT("zaptile3", "无法识别的行“%s”");
inline constexpr std::string_view kTooManyEntries = ZT_TEXT("zaptile3", "条目多于十个");
inline constexpr std::string_view kEntryNumbers = ZT_TEXT("zaptile3", "条目中的数字或日期不对");
inline constexpr std::string_view kEntryScriptName
    = ZT_TEXT("zaptile3", "条目的记录不是一个普通的文件名");
inline constexpr std::string_view kEntryName = ZT_TEXT("zaptile3", "条目没有正确的名字");
inline constexpr std::string_view kNoteWithoutEntry
    = ZT_TEXT("zaptile3", "提示标记“#+hint”不在条目下面");
inline constexpr std::string_view kTableCut = ZT_TEXT("zaptile3", "排行榜不完整（没有结束行）");

// A script name an entry gives that is not that of a game's script: the table, its lock,
// a copy moved aside, or a name outside the folder.
inline constexpr std::string_view kNotAScriptName
    = ZT_TEXT("zaptile3", "“%s”不是排行榜记录的文件名");

// A file or folder, and the system's reason.
inline constexpr std::string_view kCannotRead = ZT_TEXT("zaptile3", "无法读取 %s：%s");
inline constexpr std::string_view kCannotWrite = ZT_TEXT("zaptile3", "无法写入 %s：%s");
inline constexpr std::string_view kCannotMakeFolder = ZT_TEXT("zaptile3", "无法建立文件夹 %s：%s");
inline constexpr std::string_view kCannotLock = ZT_TEXT("zaptile3", "无法锁定 %s：%s");
// The lock file and the seconds waited.
inline constexpr std::string_view kLockBusy
    = ZT_TEXT("zaptile3", "%s 正被另一个 zaptile3 使用，等了 %d 秒仍未轮到");
// The table, where it was to go, and the reason.
inline constexpr std::string_view kCannotMoveAside = ZT_TEXT("zaptile3", "无法把 %s 改名为 %s：%s");
// The unreadable table left where it is.
inline constexpr std::string_view kTableKept
    = ZT_TEXT("zaptile3", "%s 无法读取，保持原样，不会被覆盖");

// Moving the table from the folder of earlier versions: the old file, the new, the reason.
inline constexpr std::string_view kCannotMoveOver = ZT_TEXT("zaptile3", "无法把 %s 移到 %s：%s");
inline constexpr std::string_view kDifferentCopy
    = ZT_TEXT("zaptile3", "两处的内容不同，旧的留在原处");

// Games of this run not yet in the table at the end: how many, the folder, why.
inline constexpr std::string_view kUnwritten
    = ZT_TEXT("zaptile3", "本次运行有 %d 局成绩没能写入排行榜（%s）：%s");

} // namespace res::scores::files

namespace res::output {

// A picture asked for on the command line that could not be made into a PNG file.
inline constexpr std::string_view kNotPng = ZT_TEXT("zaptile3", "无法把图像转成 PNG");

} // namespace res::output
