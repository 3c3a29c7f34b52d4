#pragma once

// The texts of the best-scores table: its dialogs, the watching of a stored game, and what
// --scores and --verify print. Printf-style where they take values.

#include <string_view>

namespace res::scores {

// The table dialog's columns (its controls are in its template).
inline constexpr std::string_view kColumnRank = "名次";
inline constexpr std::string_view kColumnName = "名字";
inline constexpr std::string_view kColumnScore = "得分";
inline constexpr std::string_view kColumnSpeed = "速度";
inline constexpr std::string_view kColumnDate = "日期";

// The name offered when there is neither a last name used nor a login name.
inline constexpr std::string_view kDefaultName = "玩家";

// Watching a stored game in the main window; the status bar says what is shown.
// Rank, name, score.
inline constexpr std::string_view kWatching = "正在观看第 %d 名 %s 的 %d 分，按 Esc 或停止结束";
inline constexpr std::string_view kWatchDone = "第 %d 名 %s 的 %d 分已放完，按 Esc 或停止返回";

// Messages to the player. The folder or file and the reason follow where they take them.
inline constexpr std::string_view kTableMovedAside
    = "排行榜文件 %s 无法读取（%s），已改名为 %s 保存，新的排行榜从头开始。";
inline constexpr std::string_view kTableBrokenKept
    = "排行榜文件 %s 无法读取（%s），也无法改名保存（%s）；本次运行的成绩不会写入它。";
inline constexpr std::string_view kSaveFailed
    = "无法保存排行榜（%s）：%s\n这局的成绩保留在本次运行中，下次保存时再试。";
inline constexpr std::string_view kScriptUnreadable = "无法读取这局的记录 %s：%s";

// What --scores and --verify print.
inline constexpr std::string_view kListHeader
    = "名次   得分  速度  起始速度  日期（UTC）       时长    名字";
// Rank, score, speed reached, start speed, date, minutes, seconds, name.
inline constexpr std::string_view kListLine = "%4d  %5d  %4d  %8d  %s  %3d:%02d  %s";
inline constexpr std::string_view kListEmpty = "排行榜是空的（%s）。";
inline constexpr std::string_view kListFolder = "排行榜：%s";
inline constexpr std::string_view kTableUnreadable = "排行榜 %s 无法读取：%s";
// Rank, name, score, then what the replay found.
inline constexpr std::string_view kVerifyPassed = "第 %d 名 %s %d 分：重放相符";
inline constexpr std::string_view kVerifyScriptMissing = "第 %d 名 %s %d 分：记录无法读取（%s）";
inline constexpr std::string_view kVerifyScriptWrong = "第 %d 名 %s %d 分：记录第 %d 行有误（%s）";
inline constexpr std::string_view kVerifyScoreDiffers
    = "第 %d 名 %s %d 分：不符，重放结束时是 %d 分、速度 %d（记录为速度 %d）";
inline constexpr std::string_view kVerifyNotOver
    = "第 %d 名 %s %d 分：不符，重放结束时游戏没有结束";
inline constexpr std::string_view kVerifySummaryPassed = "%d 局全部相符。";
inline constexpr std::string_view kVerifySummaryFailed = "%d 局中有 %d 局不符。";

} // namespace res::scores
