#pragma once

// What a dialog template is: a dialog and its controls as data, with positions and sizes in
// dialog units (a quarter of the dialog font's average character width across, an eighth of
// its height down). The order of the controls is the order they are created in, which is
// also the tab order. The templates themselves are resources (res/DialogTemplates.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/WinTypes.h"

// The buttons that end a dialog, and what DoModal answers.
inline constexpr win::UINT IDOK = 1;
inline constexpr win::UINT IDCANCEL = 2;

namespace platform {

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
        ListView, // a table of rows and columns; its columns are added by its dialog
    };

    Kind kind;
    int id;
    // As written; the dialog shows it in the player's language.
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
    // As written, like the controls' texts.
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

} // namespace platform
