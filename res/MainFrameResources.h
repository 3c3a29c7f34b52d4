#pragma once

// Menu, accelerators, toolbar and status bar panes of the main window, as data. The menu's
// texts are written in Chinese and shown in the player's language.

#include <array>
#include <span>
#include <string_view>

#include "platform/Translate.h"
#include "res/Resource.h"

namespace res {

// A menu item; a command id of 0 is a separator.
struct MenuItem {
    std::string_view text;
    win::UINT command;
};

struct Popup {
    std::string_view title;
    std::span<const MenuItem> items;
};

inline constexpr std::array<MenuItem, 8> kGameMenu{{
    {ZT_TEXT("zaptile3", "开始(&s)\tCtrl+S"), ID_GAME_START},
    {ZT_TEXT("zaptile3", "暂停(&p)\tCtrl+P"), ID_GAME_PAUSE},
    {ZT_TEXT("zaptile3", "停止(&d)\tCtrl+D"), ID_GAME_STOP},
    {ZT_TEXT("zaptile3", "排行榜(&R)..."), ID_GAME_SCORES},
    {ZT_TEXT("zaptile3", "电脑演示(&A)"), ID_GAME_DEMO},
    {ZT_TEXT("zaptile3", "提示(&H)\tCtrl+H"), ID_GAME_HINT},
    {{}, 0},
    {ZT_TEXT("zaptile3", "退出(&X)\tCtrl+X"), ID_APP_EXIT},
}};
// The submenu under 电脑演示 in the 游戏 menu: the pace of the computer's game, chosen while
// it plays.
inline constexpr MenuItem kDemoPaceTitle{ZT_TEXT("zaptile3", "演示速度(&V)"), ID_DEMO_PACE};
inline constexpr std::array<MenuItem, 3> kDemoPaceMenu{{
    {ZT_TEXT("zaptile3", "慢速(&S)"), ID_DEMO_PACE_SLOW},
    {ZT_TEXT("zaptile3", "中速(&N)"), ID_DEMO_PACE_NORMAL},
    {ZT_TEXT("zaptile3", "快速(&F)"), ID_DEMO_PACE_FAST},
}};
inline constexpr std::array<MenuItem, 4> kSettingsMenu{{
    {ZT_TEXT("zaptile3", "速度(&e)\tCtrl+E"), ID_SET_SPEED},
    {ZT_TEXT("zaptile3", "颜色(&C)\tCtrl+C"), ID_SET_COLOR},
    {ZT_TEXT("zaptile3", "声音(&O)\tCtrl+O"), ID_SET_SOUND},
    {ZT_TEXT("zaptile3", "操作键(&k)\tCtrl+K"), ID_SET_KEYS},
}};
inline constexpr std::array<MenuItem, 2> kViewMenu{{
    {ZT_TEXT("zaptile3", "工具栏(&T)"), ID_VIEW_TOOLBAR},
    {ZT_TEXT("zaptile3", "状态栏(&S)"), ID_VIEW_STATUS_BAR},
}};
// The submenu after the bars in the 查看 menu: how large the board shows on the screen.
inline constexpr MenuItem kZoomTitle{ZT_TEXT("zaptile3", "缩放(&Z)"), ID_VIEW_ZOOM};
inline constexpr std::array<MenuItem, 4> kZoomMenu{{
    {ZT_TEXT("zaptile3", "100%(&1)"), ID_VIEW_ZOOM_100},
    {ZT_TEXT("zaptile3", "150%(&5)"), ID_VIEW_ZOOM_150},
    {ZT_TEXT("zaptile3", "200%(&2)"), ID_VIEW_ZOOM_200},
    {ZT_TEXT("zaptile3", "适合屏幕(&F)"), ID_VIEW_ZOOM_FIT},
}};
inline constexpr std::array<MenuItem, 3> kHelpMenu{{
    {ZT_TEXT("zaptile3", "关于(&A)..."), ID_APP_ABOUT},
    {ZT_TEXT("zaptile3", "开发说明(&D)"), ID_HELP_DEVNOTES},
    {ZT_TEXT("zaptile3", "使用说明(&U)"), ID_HELP_USAGE},
}};

// Menu 128, the menu bar.
inline constexpr std::array<Popup, 4> kMainMenu{{
    {ZT_TEXT("zaptile3", "游戏(&G)"), kGameMenu},
    {ZT_TEXT("zaptile3", "设置(&S)"), kSettingsMenu},
    {ZT_TEXT("zaptile3", "查看(&V)"), kViewMenu},
    {ZT_TEXT("zaptile3", "帮助(&H)"), kHelpMenu},
}};

// Accelerator flags: the key is a virtual-key code, Control is held, the menu does not flash.
inline constexpr unsigned FVIRTKEY = 0x01;
inline constexpr unsigned FNOINVERT = 0x02;
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

struct Accelerator {
    unsigned flags;
    int key; // virtual-key code
    win::UINT command;
};

// Accelerator table 128, in stored order.
inline constexpr std::array<Accelerator, 9> kAccelerators{{
    {FVIRTKEY | FCONTROL | FNOINVERT, 'C', ID_SET_COLOR},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'D', ID_GAME_STOP},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'E', ID_SET_SPEED},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'H', ID_GAME_HINT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'K', ID_SET_KEYS},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'O', ID_SET_SOUND},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'P', ID_GAME_PAUSE},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'S', ID_GAME_START},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'X', ID_APP_EXIT},
}};

// Toolbar 128: button images of 17 x 17 pixels, in a strip of the same order.
struct Toolbar {
    int version;
    int imageWidth;
    int imageHeight;
    std::array<win::UINT, 3> commands;
};
inline constexpr Toolbar kToolbar{1, 17, 17, {ID_GAME_START, ID_GAME_STOP, ID_GAME_PAUSE}};

// Status bar panes, in order: the message pane and the three lock indicators.
inline constexpr std::array<win::UINT, 4> kIndicators{
    ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace res
