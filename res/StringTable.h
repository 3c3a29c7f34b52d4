#pragma once

// The program's string table. A command's string holds its status-bar prompt, then
// optionally a line feed and its tooltip.

#include <array>
#include <string_view>

#include "platform/Translate.h"
#include "res/Resource.h"

namespace res {

struct StringEntry {
    win::UINT id;
    std::string_view text;
};

inline constexpr std::array<StringEntry, 36> kStringTable{{
    {IDR_MAINFRAME, "zaptile3\n\nZaptil\n\n\nZaptile3.Document\nZaptil Document"},
    {ID_GAME_START, ZT_TEXT("zaptile3", "开始游戏")},
    {ID_GAME_STOP, ZT_TEXT("zaptile3", "停止游戏")},
    {ID_GAME_PAUSE, ZT_TEXT("zaptile3", "暂停游戏")},
    {ID_SET_SPEED, ZT_TEXT("zaptile3", "设置速度，设置后游戏会重新开始")},
    {ID_SET_KEYS, ZT_TEXT("zaptile3", "改变操作键")},
    {ID_HELP_DEVNOTES, ZT_TEXT("zaptile3", "程序开发过程和新功能")},
    {ID_HELP_USAGE, ZT_TEXT("zaptile3", "一些操作说明")},
    {ID_SET_SOUND, ZT_TEXT("zaptile3", "设置游戏声音")},
    {ID_GAME_SCORES, ZT_TEXT("zaptile3", "查看前十名的成绩，观看每一局是怎样打出来的")},
    {ID_GAME_DEMO, ZT_TEXT("zaptile3", "看电脑玩一局：按 Esc、停止或开始把窗口交还给你")},
    {ID_DEMO_PACE, ZT_TEXT("zaptile3", "电脑演示走多快：慢速、中速或快速，电脑演示时可选")},
    {ID_DEMO_PACE_SLOW, ZT_TEXT("zaptile3", "电脑演示放慢，每一步都看得清")},
    {ID_DEMO_PACE_NORMAL, ZT_TEXT("zaptile3", "电脑演示一块约一秒")},
    {ID_DEMO_PACE_FAST, ZT_TEXT("zaptile3", "电脑演示加快，一块接一块")},
    {ID_GAME_HINT,
        ZT_TEXT("zaptile3",
            "在井里用空心框标出电脑会把这一块放在哪里；用过提示的一局在排行榜上有标记")},
    {AFX_IDS_APP_TITLE, "zaptile3"},
    {AFX_IDS_IDLEMESSAGE, ZT_TEXT("zaptile3", "就绪")},
    {ID_APP_EXIT, ZT_TEXT("zaptile3", "退出应用程序；提示保存文档\n退出")},
    {ID_NEXT_PANE, ZT_TEXT("zaptile3", "切换到下一个窗格\n下一窗格")},
    {ID_PREV_PANE, ZT_TEXT("zaptile3", "切换回前一个窗格\n前一窗格")},
    {ID_INDICATOR_EXT, ZT_TEXT("zaptile3", "扩展名")},
    {ID_INDICATOR_CAPS, ZT_TEXT("zaptile3", "大写")},
    {ID_INDICATOR_NUM, ZT_TEXT("zaptile3", "数字")},
    {ID_INDICATOR_SCRL, ZT_TEXT("zaptile3", "滚动")},
    {ID_INDICATOR_OVR, ZT_TEXT("zaptile3", "改写")},
    {ID_INDICATOR_REC, ZT_TEXT("zaptile3", "记录")},
    {ID_VIEW_TOOLBAR, ZT_TEXT("zaptile3", "显示或隐藏工具栏\n显隐工具栏")},
    {ID_VIEW_STATUS_BAR, ZT_TEXT("zaptile3", "显示或隐藏状态栏\n显隐状态栏")},
    {ID_VIEW_ZOOM, ZT_TEXT("zaptile3", "放大游戏画面，方块边缘保持清晰")},
    {ID_VIEW_ZOOM_100, ZT_TEXT("zaptile3", "按原始大小显示游戏画面")},
    {ID_VIEW_ZOOM_150, ZT_TEXT("zaptile3", "把游戏画面放大到一倍半")},
    {ID_VIEW_ZOOM_200, ZT_TEXT("zaptile3", "把游戏画面放大到两倍")},
    {ID_VIEW_ZOOM_FIT, ZT_TEXT("zaptile3", "把游戏画面放到最大，整个窗口仍在屏幕之内")},
    // %1 is the document's name.
    {IDS_HELP_NOT_FOUND,
        ZT_TEXT("zaptile3", "找不到帮助文档 %1。\n当前文件夹和程序的数据文件夹中都没有这个文件。")},
    {IDS_HELP_CANNOT_OPEN,
        ZT_TEXT("zaptile3", "无法打开帮助文档 %1。\n没有可以打开文本文件的程序。")},
}};

// The untitled document's name, one of the standard strings.
inline constexpr std::string_view kUntitled = ZT_TEXT("zaptile3", "无标题");

// The string with this id as written; empty if there is none.
constexpr std::string_view WrittenString(win::UINT id)
{
    for (const auto& entry : kStringTable) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return id == AFX_IDS_UNTITLED ? kUntitled : std::string_view{};
}

// The string with this id in the player's language; empty if there is none. A prompt and
// its tooltip are translated together, as one string.
inline std::string_view LoadString(win::UINT id) { return platform::Tr(WrittenString(id)); }

// The prompt part of a command's string: the text before the first line feed.
inline std::string_view Prompt(win::UINT id)
{
    const std::string_view text = LoadString(id);
    return text.substr(0, text.find('\n'));
}

// The tooltip part of a command's string: the text after the first line feed, if any.
inline std::string_view Tooltip(win::UINT id)
{
    const std::string_view text = LoadString(id);
    const auto feed = text.find('\n');
    return feed == std::string_view::npos ? std::string_view{} : text.substr(feed + 1);
}

} // namespace res
