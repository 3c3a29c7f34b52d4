#pragma once

// The texts of the best-scores files: why the table, a script or the data folder could not be
// read or written, and what the table's file holds that is wrong. Printf-style where they
// take values; a reason (`%s` last) is platform::DescribeSystemError's or one of these.

#include <string_view>

namespace res::scores::files {

// What is wrong in a table file; the line number goes before it (kAtLine).
inline constexpr std::string_view kAtLine = "第 %d 行：%s";
inline constexpr std::string_view kTableEmpty = "文件是空的";
inline constexpr std::string_view kLastLineCut = "最后一行不完整";
inline constexpr std::string_view kTextAfterEnd = "结束行之后还有内容";
inline constexpr std::string_view kNotATable = "这不是 zaptile3 的排行榜";
inline constexpr std::string_view kEndMiscounts = "结束行的条目数与上面的条目不符";
inline constexpr std::string_view kUnknownLine = "无法识别的行“%s”";
inline constexpr std::string_view kTooManyEntries = "条目多于十个";
inline constexpr std::string_view kEntryNumbers = "条目中的数字或日期不对";
inline constexpr std::string_view kEntryScriptName = "条目的记录不是一个普通的文件名";
inline constexpr std::string_view kEntryName = "条目没有正确的名字";
inline constexpr std::string_view kNoteWithoutEntry = "提示标记“#+hint”不在条目下面";
inline constexpr std::string_view kTableCut = "排行榜不完整（没有结束行）";

// A script name an entry gives that is not that of a game's script: the table, its lock,
// a copy moved aside, or a name outside the folder.
inline constexpr std::string_view kNotAScriptName = "“%s”不是排行榜记录的文件名";

// A file or folder, and the system's reason.
inline constexpr std::string_view kCannotRead = "无法读取 %s：%s";
inline constexpr std::string_view kCannotWrite = "无法写入 %s：%s";
inline constexpr std::string_view kCannotMakeFolder = "无法建立文件夹 %s：%s";
inline constexpr std::string_view kCannotLock = "无法锁定 %s：%s";
// The lock file and the seconds waited.
inline constexpr std::string_view kLockBusy = "%s 正被另一个 zaptile3 使用，等了 %d 秒仍未轮到";
// The table, where it was to go, and the reason.
inline constexpr std::string_view kCannotMoveAside = "无法把 %s 改名为 %s：%s";
// The unreadable table left where it is.
inline constexpr std::string_view kTableKept = "%s 无法读取，保持原样，不会被覆盖";

// Moving the table from the folder of earlier versions: the old file, the new, the reason.
inline constexpr std::string_view kCannotMoveOver = "无法把 %s 移到 %s：%s";
inline constexpr std::string_view kDifferentCopy = "两处的内容不同，旧的留在原处";

// Games of this run not yet in the table at the end: how many, the folder, why.
inline constexpr std::string_view kUnwritten = "本次运行有 %d 局成绩没能写入排行榜（%s）：%s";

} // namespace res::scores::files

namespace res::output {

// A picture asked for on the command line that could not be made into a PNG file.
inline constexpr std::string_view kNotPng = "无法把图像转成 PNG";

} // namespace res::output
