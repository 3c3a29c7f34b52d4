/*
 * Compile-time tables for six modal dialogs: each has an array of controls in `detail` and a
 * DialogTemplate that refers to it. FindDialogTemplate leads from a resource id to the template by
 * way of kDialogTemplates. The control ids tie a table row to the code that fills or reads that
 * control, so a row and its id change together. The tables are constants with static storage, so a
 * pointer to a template stays good for the whole run and nobody frees it.
 */
#pragma once

// The game's dialogs as data (platform/DialogTemplateTypes.h says what a template is). The
// ids of the dialogs and of the pictures are the program's resource ids. The texts are marked
// for the catalogue and looked up as each dialog is built; the controls keep their sizes in
// every language, so a translation has to fit the control as it is.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/DialogTemplateTypes.h"
#include "platform/Translate.h"
#include "res/Maker.h"
#include "res/Resource.h"

// Controls that nobody needs to find again (labels, frames, pictures) share this id.
inline constexpr int IDC_STATIC = -1;

// Speed dialog.
inline constexpr win::UINT IDC_SPEED = 1000;
// Key dialog: the defaults button and the four key fields.
inline constexpr win::UINT IDC_KEY_DEFAULT = 1005;
// 1011 to 1014 follow the fields from top to bottom in kKeySetControls: left, right, rotate, down.
inline constexpr win::UINT IDC_KEY_LEFT = 1011;
inline constexpr win::UINT IDC_KEY_RIGHT = 1012;
inline constexpr win::UINT IDC_KEY_ROTATE = 1013;
inline constexpr win::UINT IDC_KEY_DOWN = 1014;
// Sound dialog: the mute box, the defaults button, the four names and their browse buttons.
inline constexpr win::UINT IDC_SOUND_MUTE = 1019;
inline constexpr win::UINT IDC_SOUND_DEFAULT = 1020;
inline constexpr win::UINT IDC_SOUND_OPER = 1021;
inline constexpr win::UINT IDC_SOUND_ADD = 1022;
inline constexpr win::UINT IDC_SOUND_PASS = 1023;
inline constexpr win::UINT IDC_SOUND_OVER = 1024;
// No single offset leads from a name field to its browse button: 1021 and 1025 are 4 apart, 1023
// and 1028 are 5 apart. Pair them by name, not by arithmetic.
inline constexpr win::UINT IDC_BROWSE_OPER = 1025;
inline constexpr win::UINT IDC_BROWSE_ADD = 1026;
inline constexpr win::UINT IDC_BROWSE_PASS = 1028;
inline constexpr win::UINT IDC_BROWSE_OVER = 1029;
// Best scores: the name field and the table (whose OK button watches the chosen game).
inline constexpr win::UINT IDC_SCORE_NAME = 1030;
inline constexpr win::UINT IDC_SCORE_LIST = 1031;

namespace res {

using platform::ControlTemplate;
using platform::DialogTemplate;

namespace detail {
using Kind = ControlTemplate::Kind;
using namespace platform::style;

// One button in each dialog has this style, and it is the IDOK one; by Windows convention Enter
// presses it.
inline constexpr std::uint32_t kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
inline constexpr std::uint32_t kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// ES_AUTOHSCROLL lets text run on past the visible width; by Windows rules an edit field without
// it takes no more than fits, which would cut long sound names.
inline constexpr std::uint32_t kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// No WS_TABSTOP, so Tab passes labels by. SS_LEFT wraps at words, which lets a tall label hold two
// lines.
inline constexpr std::uint32_t kLabel = kChild | SS_LEFT;
inline constexpr std::uint32_t kFrame = kChild | BS_GROUPBOX | BS_CENTER;
// The automatic kind of check box flips its own mark when clicked.
inline constexpr std::uint32_t kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr std::uint32_t kHotKey = kChild | WS_BORDER | WS_TABSTOP;
inline constexpr std::uint32_t kList = kChild | WS_BORDER | WS_TABSTOP;

// The four numbers of a row are left, top, width and height; icon and bitmap rows add the
// picture's resource id. The array's size must match its rows: one too many does not compile, one
// too few leaves a default row at the end. SS_NOPREFIX shows an ampersand as it is instead of
// underlining the next letter.
inline constexpr std::array<ControlTemplate, 7> kAboutBoxControls{{
    {Kind::Icon, IDC_STATIC, "", 11, 17, 20, 20, kChild | SS_ICON, IDR_MAINFRAME},
    {Kind::Static, IDC_STATIC, "zaptile3.1 ", 45, 13, 119, 8, kChild | WS_GROUP | SS_NOPREFIX},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "版权所有 (C) 2026 zaptile3 开发组"), 45, 25,
        140, 8, kChild | WS_GROUP},
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "确定"), 89, 142, 50, 14,
        kDefButton | WS_GROUP},
    {Kind::Static, IDC_STATIC, kMakerName, 117, 41, 91, 13, kChild | WS_GROUP},
    {Kind::Static, IDC_STATIC, kMakerAddress, 113, 52, 100, 11, kChild | WS_GROUP},
    {Kind::Bitmap, IDC_STATIC, "", 13, 43, 87, 87, kChild | SS_BITMAP, IDB_LOGO},
}};

// By Windows rules Tab follows the order of the rows: OK, Cancel, then the speed field. The range
// 1-20 stands here only as label text, so a change of the accepted range has to change this text
// and its translations too.
inline constexpr std::array<ControlTemplate, 5> kSpeedSetControls{{
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "确定"), 36, 59, 50, 14, kDefButton},
    {Kind::PushButton, IDCANCEL, ZT_TEXT("zaptile3", "取消"), 96, 59, 50, 14, kButton},
    {Kind::Edit, IDC_SPEED, "", 113, 22, 42, 12, kEdit},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "请输入新速度值（1-20）"), 13, 25, 92, 11,
        kLabel},
    {Kind::GroupBox, IDC_STATIC, ZT_TEXT("zaptile3", "改变速度"), 7, 7, 173, 45, kFrame},
}};

// The labels line up their two characters with the two-character label below them, hence
// the seven blanks.
inline constexpr std::array<ControlTemplate, 12> kKeySetControls{{
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "确定"), 20, 96, 41, 14, kDefButton},
    {Kind::PushButton, IDCANCEL, ZT_TEXT("zaptile3", "取消"), 133, 96, 38, 14, kButton},
    {Kind::GroupBox, IDC_STATIC, ZT_TEXT("zaptile3", "zapTILE 3.0 按键设置"), 7, 7, 173, 84,
        kFrame},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "左       移"), 45, 25, 38, 12, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "右       移"), 45, 41, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "旋       转"), 45, 56, 30, 10, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "快速下移"), 45, 72, 35, 10, kLabel},
    {Kind::PushButton, IDC_KEY_DEFAULT, ZT_TEXT("zaptile3", "默认设置"), 76, 96, 40, 14, kButton},
    {Kind::HotKey, IDC_KEY_LEFT, "HotKey1", 98, 23, 43, 12, kHotKey},
    {Kind::HotKey, IDC_KEY_RIGHT, "HotKey2", 98, 38, 43, 14, kHotKey},
    {Kind::HotKey, IDC_KEY_ROTATE, "HotKey3", 98, 55, 43, 12, kHotKey},
    {Kind::HotKey, IDC_KEY_DOWN, "HotKey4", 98, 70, 43, 13, kHotKey},
}};

// Each sound takes one line of label, field and button, matched by their tops: 29, 26 and 25 for
// the first. A label ends where its field begins (26 + 33 = 59), so there is no room to widen it
// without moving the field.
inline constexpr std::array<ControlTemplate, 16> kSoundSetControls{{
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "确定"), 23, 99, 41, 13, kDefButton},
    {Kind::PushButton, IDCANCEL, ZT_TEXT("zaptile3", "取消"), 130, 99, 43, 13, kButton},
    {Kind::CheckBox, IDC_SOUND_MUTE, ZT_TEXT("zaptile3", "关闭声音"), 15, 13, 56, 8, kCheck},
    {Kind::PushButton, IDC_SOUND_DEFAULT, ZT_TEXT("zaptile3", "默认设置"), 73, 99, 42, 13, kButton},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "操作声音"), 26, 29, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "加分声音"), 26, 45, 33, 11, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "过关声音"), 26, 60, 33, 10, kLabel},
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "结束声音"), 26, 76, 33, 11, kLabel},
    {Kind::Edit, IDC_SOUND_OPER, "", 59, 26, 79, 12, kEdit},
    {Kind::Edit, IDC_SOUND_ADD, "", 59, 42, 79, 12, kEdit},
    {Kind::Edit, IDC_SOUND_PASS, "", 59, 58, 79, 14, kEdit},
    {Kind::Edit, IDC_SOUND_OVER, "", 59, 75, 79, 14, kEdit},
    {Kind::PushButton, IDC_BROWSE_OPER, ZT_TEXT("zaptile3", "浏览"), 145, 25, 28, 13, kButton},
    {Kind::PushButton, IDC_BROWSE_ADD, ZT_TEXT("zaptile3", "浏览"), 145, 41, 28, 12, kButton},
    {Kind::PushButton, IDC_BROWSE_PASS, ZT_TEXT("zaptile3", "浏览"), 145, 58, 28, 13, kButton},
    {Kind::PushButton, IDC_BROWSE_OVER, ZT_TEXT("zaptile3", "浏览"), 145, 76, 28, 13, kButton},
}};
// There is no cancel button: IDOK is the only one. The label is 20 high, enough for a second line.
inline constexpr std::array<ControlTemplate, 3> kScoreNameControls{{
    {Kind::Static, IDC_STATIC, ZT_TEXT("zaptile3", "恭喜！你的成绩进入了前十名。请输入你的名字："),
        7, 7, 216, 20, kLabel},
    {Kind::Edit, IDC_SCORE_NAME, "", 7, 30, 216, 12, kEdit},
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "确定"), 90, 49, 50, 14, kDefButton},
}};

// IDOK here means "watch" and IDCANCEL means "close", so the code that runs the dialog must not
// take IDOK for a plain dismissal.
inline constexpr std::array<ControlTemplate, 3> kScoresControls{{
    {Kind::ListView, IDC_SCORE_LIST, "", 7, 7, 266, 136, kList},
    {Kind::DefPushButton, IDOK, ZT_TEXT("zaptile3", "观看(&W)"), 83, 150, 50, 14, kDefButton},
    {Kind::PushButton, IDCANCEL, ZT_TEXT("zaptile3", "关闭"), 147, 150, 50, 14, kButton},
}};
} // namespace detail

inline constexpr DialogTemplate kAboutBox{IDD_ABOUTBOX, ZT_TEXT("zaptile3", "关于 zaptile3"), 0, 0,
    235, 163, platform::style::kModalDialog, "宋体", 9, detail::kAboutBoxControls};

// This title and the key dialog's are not marked for the catalogue, unlike the other four. The
// frame fixes the margins: it starts at 7 and ends at 7 + 173 = 180, leaving 7 of the 187.
inline constexpr DialogTemplate kSpeedSet{IDD_SPEEDSET, "zapTILE 3.0 Speed Set", 0, 0, 187, 80,
    platform::style::kModalDialog, "System", 10, detail::kSpeedSetControls};

inline constexpr DialogTemplate kKeySet{IDD_KEYSET, "zapTILE3.0 Key Set", 0, 0, 187, 117,
    platform::style::kModalDialog, "System", 10, detail::kKeySetControls};

// Windows measures a dialog in units taken from its font, so another face or size here would
// rescale the whole dialog and not just its text.
inline constexpr DialogTemplate kSoundSet{IDD_SOUNDSET, ZT_TEXT("zaptile3", "声音设置"), 0, 0, 187,
    119, platform::style::kModalDialog, "幼圆", 11, detail::kSoundSetControls};

inline constexpr DialogTemplate kScoreName{IDD_SCORENAME, ZT_TEXT("zaptile3", "新纪录"), 0, 0, 230,
    70, platform::style::kModalDialog, "宋体", 9, detail::kScoreNameControls};

inline constexpr DialogTemplate kScores{IDD_SCORES, ZT_TEXT("zaptile3", "排行榜"), 0, 0, 280, 171,
    platform::style::kModalDialog, "宋体", 9, detail::kScoresControls};

// A new template has to be added here as well, with the array's size raised, or FindDialogTemplate
// cannot find it.
inline constexpr std::array<const DialogTemplate*, 6> kDialogTemplates{
    &kAboutBox, &kSpeedSet, &kKeySet, &kSoundSet, &kScoreName, &kScores};

// The template with that resource id, or nullptr.
constexpr const DialogTemplate* FindDialogTemplate(int id)
{
    // The first match wins, so ids must be distinct. Looking for 142 passes 100, 130 and 132 and
    // stops at the fourth entry, kSoundSet.
    for (const DialogTemplate* dialog : kDialogTemplates) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    // An unknown id is an ordinary answer, so callers must test for null before using the result.
    return nullptr;
}

} // namespace res
