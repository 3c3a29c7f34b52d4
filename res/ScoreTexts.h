#pragma once

// The texts of the best-scores table: its dialogs, the watching of a stored game, and what
// --scores and --verify print. Printf-style where they take values; each is looked up in the
// player's language before its values go in (scores::Format does).

#include <array>
#include <string_view>

#include "platform/Translate.h"

namespace res::scores {

// The table dialog's columns (its controls are in its template).
inline constexpr std::string_view kColumnRank = ZT_TEXT("zaptile3", "名次");
inline constexpr std::string_view kColumnName = ZT_TEXT("zaptile3", "名字");
inline constexpr std::string_view kColumnScore = ZT_TEXT("zaptile3", "得分");
inline constexpr std::string_view kColumnSpeed = ZT_TEXT("zaptile3", "速度");
inline constexpr std::string_view kColumnDate = ZT_TEXT("zaptile3", "日期");
// Marks a game played with the hint shown (empty for the others).
inline constexpr std::string_view kColumnHint = ZT_TEXT("zaptile3", "提示");
// Shown in the list while no game has entered the table.
inline constexpr std::string_view kTableEmpty
    = ZT_TEXT("zaptile3", "还没有哪一局进入排行榜。玩完一局，它就会出现在这里。");
// The status bar once a game has entered the table; its rank.
inline constexpr std::string_view kEnteredAt = ZT_TEXT("zaptile3", "你的成绩排在第 %d 名。");

// The name offered when there is neither a last name used nor a login name.
inline constexpr std::string_view kDefaultName = ZT_TEXT("zaptile3", "玩家");

// Watching a stored game in the main window; the status bar says what is shown.
// Rank, name, score.
inline constexpr std::string_view kWatching
    = ZT_TEXT("zaptile3", "正在观看第 %d 名 %s 的 %d 分，按 Esc 或停止结束");
inline constexpr std::string_view kWatchDone
    = ZT_TEXT("zaptile3", "第 %d 名 %s 的 %d 分已放完，按 Esc 或停止返回");
// A stored game whose script turns out wrong while it is watched; the line and what is wrong,
// or why it cannot be read.
inline constexpr std::string_view kWatchScriptWrong
    = ZT_TEXT("zaptile3", "这局的记录第 %d 行有误（%s），观看到此为止。");
inline constexpr std::string_view kWatchScriptUnreadable
    = ZT_TEXT("zaptile3", "无法读取这局的记录（%s），观看到此为止。");

// Messages to the player. The folder or file and the reason follow where they take them.
inline constexpr std::string_view kTableMovedAside
    = ZT_TEXT("zaptile3", "排行榜文件 %s 无法读取（%s），已改名为 %s 保存，新的排行榜从头开始。");
inline constexpr std::string_view kTableBrokenKept = ZT_TEXT(
    "zaptile3", "排行榜文件 %s 无法读取（%s），也无法改名保存（%s）；本次运行的成绩不会写入它。");
inline constexpr std::string_view kSaveFailed
    = ZT_TEXT("zaptile3", "无法保存排行榜（%s）：%s\n这局的成绩保留在本次运行中，下次保存时再试。");
inline constexpr std::string_view kScriptUnreadable
    = ZT_TEXT("zaptile3", "无法读取这局的记录 %s：%s");

// What --scores and --verify print.
inline constexpr std::string_view kListHeader
    = ZT_TEXT("zaptile3", "名次   得分  速度  起始速度  日期（UTC）       时长  提示  名字");
// Rank, score, speed reached, start speed, date, minutes, seconds, the hint mark, name. A text
// of its own, so that a language's columns can be as wide as its titles.
inline constexpr std::string_view kListLine
    = ZT_TEXT("zaptile3", "%4d  %5d  %4d  %8d  %s  %3d:%02d  %s  %s");
// A game played with the hint shown, and one played without: as wide as the column's title.
inline constexpr std::string_view kHintMark = ZT_TEXT("zaptile3", "提示");
inline constexpr std::string_view kNoHintMark = "    ";
inline constexpr std::string_view kListEmpty = ZT_TEXT("zaptile3", "排行榜是空的（%s）。");
inline constexpr std::string_view kListFolder = ZT_TEXT("zaptile3", "排行榜：%s");
inline constexpr std::string_view kTableUnreadable = ZT_TEXT("zaptile3", "排行榜 %s 无法读取：%s");
// Rank, name, score, then what the replay found.
inline constexpr std::string_view kVerifyPassed
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：重放相符");
inline constexpr std::string_view kVerifyScriptMissing
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：记录无法读取（%s）");
inline constexpr std::string_view kVerifyScriptWrong
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：记录第 %d 行有误（%s）");
// ... the score the replay ended at.
inline constexpr std::string_view kVerifyScoreDiffers
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：不符，重放结束时是 %d 分");
// ... the speed the replay reached, the speed the table holds.
inline constexpr std::string_view kVerifySpeedDiffers
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：不符，重放结束时速度是 %d，排行榜记为 %d");
// ... the speed the replayed game began at, the start speed the table holds.
inline constexpr std::string_view kVerifyStartSpeedDiffers = ZT_TEXT(
    "zaptile3", "第 %d 名 %s %d 分：不符，重放中这局从速度 %d 开始，排行榜记的起始速度是 %d");
// ... the event the replayed game begins at, the one the table holds (counted from 1).
inline constexpr std::string_view kVerifyFirstEventDiffers = ZT_TEXT("zaptile3",
    "第 %d 名 %s %d 分：不符，重放中这局从记录的第 %llu 个事件开始，排行榜记为第 %llu 个");
inline constexpr std::string_view kVerifyNotOver
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：不符，游戏没有在记录的最后一个事件中自行结束");
inline constexpr std::string_view kVerifyPlayedByComputer = ZT_TEXT(
    "zaptile3", "第 %d 名 %s %d 分：不收，这一局是电脑下的（记录里是电脑的动作，不是按键）");
// The hint was shown during the replayed game, but the table does not say so; and the other
// way round.
inline constexpr std::string_view kVerifyHintUnmarked
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：不符，重放中这局显示过提示，排行榜却没有提示标记");
inline constexpr std::string_view kVerifyHintMarked
    = ZT_TEXT("zaptile3", "第 %d 名 %s %d 分：不符，排行榜标着提示，重放中这局却没有显示过提示");
inline constexpr std::string_view kVerifySummaryPassed = ZT_TEXT("zaptile3", "%d 局全部相符。");
inline constexpr std::string_view kVerifySummaryFailed
    = ZT_TEXT("zaptile3", "%d 局中有 %d 局不符。");
// Standard output that cannot be written (a full disk, a closed pipe); the reason.
inline constexpr std::string_view kOutputFailed
    = ZT_TEXT("zaptile3", "zaptile3：无法写出到标准输出：%s");

// What is wrong with a line of a game script, as the best-scores paths say it.
// The word as written.
inline constexpr std::string_view kScriptUnknownEvent = ZT_TEXT("zaptile3", "没有“%s”这种事件");
// The event, then how many numbers it takes, then how many it has.
inline constexpr std::string_view kScriptNoNumbers
    = ZT_TEXT("zaptile3", "%s 后面不带数，这里却有 %d 个");
inline constexpr std::string_view kScriptOneNumber
    = ZT_TEXT("zaptile3", "%s 后面要有 1 个数，这里却有 %d 个");
inline constexpr std::string_view kScriptNumbers
    = ZT_TEXT("zaptile3", "%s 后面要有 %d 个数，这里却有 %d 个");
inline constexpr std::string_view kScriptNumbersOr
    = ZT_TEXT("zaptile3", "%s 后面要有 %d 或 %d 个数，这里却有 %d 个");
// The event.
inline constexpr std::string_view kScriptNotASwitch = ZT_TEXT("zaptile3", "%s 后面要写 on 或 off");
// The event, what the number is, the word as written, the lowest and the highest.
inline constexpr std::string_view kScriptNotANumber
    = ZT_TEXT("zaptile3", "%s 的%s“%s”不是 %u 到 %u 之间的数");
// The longest line, in bytes.
inline constexpr std::string_view kScriptLineTooLong = ZT_TEXT("zaptile3", "这一行超过 %llu 字节");
// The most ticks, key presses and actions a script may play while its games run.
inline constexpr std::string_view kScriptTooManyPlays = ZT_TEXT(
    "zaptile3", "到这一行，游戏进行中的计时、按键和动作已超过 %llu 次，哪局游戏也用不了这么多");
// Why a file (a script, the table) was not read, besides the system's own reasons; the
// limit in bytes.
inline constexpr std::string_view kFileNotRegular = ZT_TEXT("zaptile3", "不是普通文件");
inline constexpr std::string_view kFileTooLarge = ZT_TEXT("zaptile3", "文件大于 %llu 字节");
inline constexpr std::string_view kFileChanged = ZT_TEXT("zaptile3", "打开时文件被换掉了");
inline constexpr std::string_view kScriptNotPlainName
    = ZT_TEXT("zaptile3", "文件名不是排行榜文件夹里的普通文件名");

// The script's own words for an event's numbers, and what they are called here. The script's
// words are English: in English they are shown as the script has them (which keeps "速度", a
// column's title as well, from reading "Speed" in the middle of a sentence).
struct ArgumentName {
    std::string_view script;
    std::string_view name;
};
inline constexpr std::array kArgumentNames{
    ArgumentName{"count", ZT_TEXT("zaptile3", "次数")},
    ArgumentName{"key code", ZT_TEXT("zaptile3", "键码")},
    ArgumentName{"speed", ZT_TEXT("zaptile3", "速度")},
    ArgumentName{"colour", ZT_TEXT("zaptile3", "颜色")},
    ArgumentName{"down key", ZT_TEXT("zaptile3", "下落键")},
    ArgumentName{"left key", ZT_TEXT("zaptile3", "左移键")},
    ArgumentName{"right key", ZT_TEXT("zaptile3", "右移键")},
    ArgumentName{"rotate key", ZT_TEXT("zaptile3", "旋转键")},
    ArgumentName{"switch", ZT_TEXT("zaptile3", "开关")},
};

} // namespace res::scores
