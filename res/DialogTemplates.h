#pragma once

// The game's dialogs as data. Positions and sizes are in dialog units: a quarter of the
// dialog font's average character width across, an eighth of its height down. The order of
// the controls is the order they are created in, which is also the tab order. The ids of
// the dialogs, of OK and Cancel and of the pictures are the program's resource ids.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "Resource.h"

// Controls that nobody needs to find again (labels, frames, pictures) share this id.
inline constexpr int IDC_STATIC = -1;

// Speed dialog.
inline constexpr UINT IDC_SPEED = 1000;
// Key dialog: the defaults button and the four key fields.
inline constexpr UINT IDC_KEY_DEFAULT = 1005;
inline constexpr UINT IDC_KEY_LEFT = 1011;
inline constexpr UINT IDC_KEY_RIGHT = 1012;
inline constexpr UINT IDC_KEY_ROTATE = 1013;
inline constexpr UINT IDC_KEY_DOWN = 1014;
// Sound dialog: the mute box, the defaults button, the four names and their browse buttons.
inline constexpr UINT IDC_SOUND_MUTE = 1019;
inline constexpr UINT IDC_SOUND_DEFAULT = 1020;
inline constexpr UINT IDC_SOUND_OPER = 1021;
inline constexpr UINT IDC_SOUND_ADD = 1022;
inline constexpr UINT IDC_SOUND_PASS = 1023;
inline constexpr UINT IDC_SOUND_OVER = 1024;
inline constexpr UINT IDC_BROWSE_OPER = 1025;
inline constexpr UINT IDC_BROWSE_ADD = 1026;
inline constexpr UINT IDC_BROWSE_PASS = 1028;
inline constexpr UINT IDC_BROWSE_OVER = 1029;

namespace res {

// Window and control style bits, with the values the templates were laid out with.
namespace style {
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;

inline constexpr std::uint32_t DS_SETFONT = 0x40;
inline constexpr std::uint32_t DS_MODALFRAME = 0x80;

inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_LEFT = 0x100;
inline constexpr std::uint32_t BS_RIGHT = 0x200;
inline constexpr std::uint32_t BS_CENTER = BS_LEFT | BS_RIGHT;

inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;

inline constexpr std::uint32_t SS_LEFT = 0x0;
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_ICON = 0x3;
inline constexpr std::uint32_t SS_BITMAP = 0xE;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;

// What every control of a template starts from, and what every dialog here is.
inline constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
inline constexpr std::uint32_t kModalDialog
    = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
} // namespace style

struct ControlTemplate {
    enum class Kind {
        DefPushButton,
        PushButton,
        Edit,
        Static,
        GroupBox,
        CheckBox,
        Icon,
        Bitmap,
        HotKey,
    };

    Kind kind;
    int id;
    std::string_view text;
    int x;
    int y;
    int cx;
    int cy;
    std::uint32_t style;
    // Resource id of the picture of an icon or bitmap control; 0 for the others.
    int picture = 0;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int x;
    int y;
    int cx;
    int cy;
    std::uint32_t style;
    std::string_view fontName;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

namespace detail {
using Kind = ControlTemplate::Kind;
using namespace style;

inline constexpr std::uint32_t kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
inline constexpr std::uint32_t kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr std::uint32_t kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr std::uint32_t kLabel = kChild | SS_LEFT;
inline constexpr std::uint32_t kFrame = kChild | BS_GROUPBOX | BS_CENTER;
inline constexpr std::uint32_t kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr std::uint32_t kHotKey = kChild | WS_BORDER | WS_TABSTOP;

inline constexpr std::array<ControlTemplate, 7> kAboutBoxControls{{
    {Kind::Icon, IDC_STATIC, "", 11, 17, 20, 20, kChild | SS_ICON, IDR_MAINFRAME},
    {Kind::Static, IDC_STATIC, "zaptile3.1 ", 45, 13, 119, 8, kChild | WS_GROUP | SS_NOPREFIX},
    {Kind::Static, IDC_STATIC, "版权所有 (C) 2026 zaptile3 开发组", 45, 25, 140, 8,
        kChild | WS_GROUP},
    {Kind::DefPushButton, IDOK, "确定", 89, 142, 50, 14, kDefButton | WS_GROUP},
    {Kind::Static, IDC_STATIC, "zaptile3 开发组", 117, 41, 91, 13, kChild | WS_GROUP},
    {Kind::Static, IDC_STATIC, "zaptile3.example.org", 113, 52, 100, 11, kChild | WS_GROUP},
    {Kind::Bitmap, IDC_STATIC, "", 13, 43, 87, 87, kChild | SS_BITMAP, IDB_LOGO},
}};

inline constexpr std::array<ControlTemplate, 5> kSpeedSetControls{{
    {Kind::DefPushButton, IDOK, "确定", 36, 59, 50, 14, kDefButton},
    {Kind::PushButton, IDCANCEL, "取消", 96, 59, 50, 14, kButton},
    {Kind::Edit, IDC_SPEED, "", 113, 22, 42, 12, kEdit},
    {Kind::Static, IDC_STATIC, "请输入新速度值（1-20）", 13, 25, 92, 11, kLabel},
    {Kind::GroupBox, IDC_STATIC, "改变速度", 7, 7, 173, 45, kFrame},
}};

// The labels line up their two characters with the two-character label below them, hence
// the seven blanks.
inline constexpr std::array<ControlTemplate, 12> kKeySetControls{{
    {Kind::DefPushButton, IDOK, "确定", 20, 96, 41, 14, kDefButton},
    {Kind::PushButton, IDCANCEL, "取消", 133, 96, 38, 14, kButton},
    {Kind::GroupBox, IDC_STATIC, "zapTILE 3.0 按键设置", 7, 7, 173, 84, kFrame},
    {Kind::Static, IDC_STATIC, "左       移", 45, 25, 38, 12, kLabel},
    {Kind::Static, IDC_STATIC, "右       移", 45, 41, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, "旋       转", 45, 56, 30, 10, kLabel},
    {Kind::Static, IDC_STATIC, "快速下移", 45, 72, 35, 10, kLabel},
    {Kind::PushButton, IDC_KEY_DEFAULT, "默认设置", 76, 96, 40, 14, kButton},
    {Kind::HotKey, IDC_KEY_LEFT, "HotKey1", 98, 23, 43, 12, kHotKey},
    {Kind::HotKey, IDC_KEY_RIGHT, "HotKey2", 98, 38, 43, 14, kHotKey},
    {Kind::HotKey, IDC_KEY_ROTATE, "HotKey3", 98, 55, 43, 12, kHotKey},
    {Kind::HotKey, IDC_KEY_DOWN, "HotKey4", 98, 70, 43, 13, kHotKey},
}};

inline constexpr std::array<ControlTemplate, 17> kSoundSetControls{{
    {Kind::DefPushButton, IDOK, "确定", 23, 99, 41, 13, kDefButton},
    {Kind::PushButton, IDCANCEL, "取消", 130, 99, 43, 13, kButton},
    {Kind::CheckBox, IDC_SOUND_MUTE, "关闭声音", 15, 13, 56, 8, kCheck},
    {Kind::PushButton, IDC_SOUND_DEFAULT, "默认设置", 73, 99, 42, 13, kButton},
    {Kind::Static, IDC_STATIC, "操作声音", 26, 29, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, "加分声音", 26, 45, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, "过关声音", 26, 60, 33, 10, kLabel},
    {Kind::Static, IDC_STATIC, "结束声音", 26, 76, 33, 11, kLabel},
    {Kind::Edit, IDC_SOUND_OPER, "", 59, 26, 79, 12, kEdit},
    {Kind::Edit, IDC_SOUND_ADD, "", 59, 42, 79, 12, kEdit},
    {Kind::Edit, IDC_SOUND_PASS, "", 59, 58, 79, 14, kEdit},
    {Kind::Edit, IDC_SOUND_OVER, "", 59, 75, 79, 14, kEdit},
    {Kind::PushButton, IDC_BROWSE_OPER, "浏览", 145, 25, 28, 13, kButton},
    {Kind::PushButton, IDC_BROWSE_ADD, "浏览", 145, 41, 28, 12, kButton},
    {Kind::PushButton, IDC_BROWSE_PASS, "浏览", 145, 58, 28, 13, kButton},
    {Kind::PushButton, IDC_BROWSE_OVER, "浏览", 145, 76, 28, 13, kButton},
}};
} // namespace detail

inline constexpr DialogTemplate kAboutBox{IDD_ABOUTBOX, "关于 zaptile3", 0, 0, 235, 163,
    style::kModalDialog, "宋体", 9, detail::kAboutBoxControls};

inline constexpr DialogTemplate kSpeedSet{IDD_SPEEDSET, "zapTILE 3.0 Speed Set", 0, 0, 187, 80,
    style::kModalDialog, "System", 10, detail::kSpeedSetControls};

inline constexpr DialogTemplate kKeySet{IDD_KEYSET, "zapTILE3.0 Key Set", 0, 0, 187, 117,
    style::kModalDialog, "System", 10, detail::kKeySetControls};

inline constexpr DialogTemplate kSoundSet{IDD_SOUNDSET, "声音设置", 0, 0, 187, 119,
    style::kModalDialog, "幼圆", 11, detail::kSoundSetControls};

inline constexpr std::array<const DialogTemplate*, 4> kDialogTemplates{
    &kAboutBox, &kSpeedSet, &kKeySet, &kSoundSet};

// The template with that resource id, or nullptr.
constexpr const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : kDialogTemplates) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace res
