#include "platform/qt/KeyMap.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

namespace {

struct KeyPair {
    quint32 from;
    int vk;
};

template <std::size_t N> int Lookup(const std::array<KeyPair, N>& table, quint32 from)
{
    const auto found = std::find_if(
        table.begin(), table.end(), [from](const KeyPair& pair) { return pair.from == from; });
    return found == table.end() ? 0 : found->vk;
}

constexpr quint32 QtKey(Qt::Key key) { return static_cast<quint32>(key); }

// Printable ASCII other than letters and digits, as typed on a US keyboard: each symbol
// belongs to the key that types it, shifted or not.
constexpr auto kSymbolKeys = std::to_array<KeyPair>({
    {' ', win::VK_SPACE},
    {'!', '1'},
    {'@', '2'},
    {'#', '3'},
    {'$', '4'},
    {'%', '5'},
    {'^', '6'},
    {'&', '7'},
    {'*', '8'},
    {'(', '9'},
    {')', '0'},
    {';', win::VK_OEM_1},
    {':', win::VK_OEM_1},
    {'=', win::VK_OEM_PLUS},
    {'+', win::VK_OEM_PLUS},
    {',', win::VK_OEM_COMMA},
    {'<', win::VK_OEM_COMMA},
    {'-', win::VK_OEM_MINUS},
    {'_', win::VK_OEM_MINUS},
    {'.', win::VK_OEM_PERIOD},
    {'>', win::VK_OEM_PERIOD},
    {'/', win::VK_OEM_2},
    {'?', win::VK_OEM_2},
    {'`', win::VK_OEM_3},
    {'~', win::VK_OEM_3},
    {'[', win::VK_OEM_4},
    {'{', win::VK_OEM_4},
    {'\\', win::VK_OEM_5},
    {'|', win::VK_OEM_5},
    {']', win::VK_OEM_6},
    {'}', win::VK_OEM_6},
    {'\'', win::VK_OEM_7},
    {'"', win::VK_OEM_7},
});

int VirtualKeyFromAscii(quint32 character)
{
    if (character >= 'a' && character <= 'z') {
        return static_cast<int>(character - 'a' + 'A');
    }
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
        return static_cast<int>(character);
    }
    return Lookup(kSymbolKeys, character);
}

// Keys that mean something else on the keypad. The keypad's navigation keys (Num Lock off)
// are not here: they are the navigation keys.
constexpr auto kQtKeypadKeys = std::to_array<KeyPair>({
    {QtKey(Qt::Key_Asterisk), win::VK_MULTIPLY},
    {QtKey(Qt::Key_Plus), win::VK_ADD},
    {QtKey(Qt::Key_Minus), win::VK_SUBTRACT},
    {QtKey(Qt::Key_Period), win::VK_DECIMAL},
    {QtKey(Qt::Key_Comma), win::VK_DECIMAL}, // the decimal key where the decimal mark is a comma
    {QtKey(Qt::Key_Slash), win::VK_DIVIDE},
    {QtKey(Qt::Key_Enter), win::VK_RETURN},
});

constexpr auto kQtKeys = std::to_array<KeyPair>({
    {QtKey(Qt::Key_Escape), win::VK_ESCAPE},
    {QtKey(Qt::Key_Tab), win::VK_TAB},
    {QtKey(Qt::Key_Backtab), win::VK_TAB}, // what Qt makes of Shift+Tab
    {QtKey(Qt::Key_Backspace), win::VK_BACK},
    {QtKey(Qt::Key_Return), win::VK_RETURN},
    {QtKey(Qt::Key_Enter), win::VK_RETURN},
    {QtKey(Qt::Key_Insert), win::VK_INSERT},
    {QtKey(Qt::Key_Delete), win::VK_DELETE},
    {QtKey(Qt::Key_Pause), win::VK_PAUSE},
    {QtKey(Qt::Key_Print), win::VK_SNAPSHOT},
    {QtKey(Qt::Key_SysReq), win::VK_SNAPSHOT}, // Alt+Print
    {QtKey(Qt::Key_Clear), win::VK_CLEAR},     // keypad 5 with Num Lock off
    {QtKey(Qt::Key_Home), win::VK_HOME},
    {QtKey(Qt::Key_End), win::VK_END},
    {QtKey(Qt::Key_Left), win::VK_LEFT},
    {QtKey(Qt::Key_Up), win::VK_UP},
    {QtKey(Qt::Key_Right), win::VK_RIGHT},
    {QtKey(Qt::Key_Down), win::VK_DOWN},
    {QtKey(Qt::Key_PageUp), win::VK_PRIOR},
    {QtKey(Qt::Key_PageDown), win::VK_NEXT},
    {QtKey(Qt::Key_Shift), win::VK_SHIFT},
    {QtKey(Qt::Key_Control), win::VK_CONTROL},
    {QtKey(Qt::Key_Alt), win::VK_MENU},
    {QtKey(Qt::Key_AltGr), win::VK_MENU},
    {QtKey(Qt::Key_Meta), win::VK_LWIN},
    {QtKey(Qt::Key_Super_L), win::VK_LWIN},
    {QtKey(Qt::Key_Super_R), win::VK_RWIN},
    {QtKey(Qt::Key_Menu), win::VK_APPS},
    {QtKey(Qt::Key_CapsLock), win::VK_CAPITAL},
    {QtKey(Qt::Key_NumLock), win::VK_NUMLOCK},
    {QtKey(Qt::Key_ScrollLock), win::VK_SCROLL},
    {QtKey(Qt::Key_Help), win::VK_HELP},
    {QtKey(Qt::Key_Select), win::VK_SELECT},
    {QtKey(Qt::Key_Execute), win::VK_EXECUTE},
    {QtKey(Qt::Key_Cancel), win::VK_CANCEL},
});

// X11 keysyms (the same numbers in xkb) outside printable ASCII.
constexpr quint32 kKeysymF1 = 0xFFBE;
constexpr quint32 kKeysymF24 = 0xFFD5;
constexpr quint32 kKeysymKeypad0 = 0xFFB0;
constexpr quint32 kKeysymKeypad9 = 0xFFB9;

constexpr auto kKeysyms = std::to_array<KeyPair>({
    {0xFF08, win::VK_BACK},     // BackSpace
    {0xFF09, win::VK_TAB},      // Tab
    {0xFE20, win::VK_TAB},      // ISO_Left_Tab, which Shift+Tab types
    {0xFF0B, win::VK_CLEAR},    // Clear
    {0xFF0D, win::VK_RETURN},   // Return
    {0xFF13, win::VK_PAUSE},    // Pause
    {0xFF6B, win::VK_PAUSE},    // Break, which Ctrl+Pause types
    {0xFF14, win::VK_SCROLL},   // Scroll_Lock
    {0xFF15, win::VK_SNAPSHOT}, // Sys_Req, which Alt+Print types
    {0xFF1B, win::VK_ESCAPE},   // Escape
    {0xFFFF, win::VK_DELETE},   // Delete
    {0xFF50, win::VK_HOME},     // Home
    {0xFF51, win::VK_LEFT},     // Left
    {0xFF52, win::VK_UP},       // Up
    {0xFF53, win::VK_RIGHT},    // Right
    {0xFF54, win::VK_DOWN},     // Down
    {0xFF55, win::VK_PRIOR},    // Prior
    {0xFF56, win::VK_NEXT},     // Next
    {0xFF57, win::VK_END},      // End
    {0xFF58, win::VK_CLEAR},    // Begin
    {0xFF60, win::VK_SELECT},   // Select
    {0xFF61, win::VK_SNAPSHOT}, // Print
    {0xFF62, win::VK_EXECUTE},  // Execute
    {0xFF63, win::VK_INSERT},   // Insert
    {0xFF67, win::VK_APPS},     // Menu
    {0xFF6A, win::VK_HELP},     // Help
    {0xFF7F, win::VK_NUMLOCK},  // Num_Lock
    {0xFF80, win::VK_SPACE},    // KP_Space
    {0xFF89, win::VK_TAB},      // KP_Tab
    {0xFF8D, win::VK_RETURN},   // KP_Enter
    {0xFF95, win::VK_HOME},     // KP_Home
    {0xFF96, win::VK_LEFT},     // KP_Left
    {0xFF97, win::VK_UP},       // KP_Up
    {0xFF98, win::VK_RIGHT},    // KP_Right
    {0xFF99, win::VK_DOWN},     // KP_Down
    {0xFF9A, win::VK_PRIOR},    // KP_Prior
    {0xFF9B, win::VK_NEXT},     // KP_Next
    {0xFF9C, win::VK_END},      // KP_End
    {0xFF9D, win::VK_CLEAR},    // KP_Begin
    {0xFF9E, win::VK_INSERT},   // KP_Insert
    {0xFF9F, win::VK_DELETE},   // KP_Delete
    {0xFFAA, win::VK_MULTIPLY}, // KP_Multiply
    {0xFFAB, win::VK_ADD},      // KP_Add
    {0xFFAC, win::VK_DECIMAL},  // KP_Separator, the decimal key where the mark is a comma
    {0xFFAD, win::VK_SUBTRACT}, // KP_Subtract
    {0xFFAE, win::VK_DECIMAL},  // KP_Decimal
    {0xFFAF, win::VK_DIVIDE},   // KP_Divide
    {0xFFE1, win::VK_SHIFT},    // Shift_L
    {0xFFE2, win::VK_SHIFT},    // Shift_R
    {0xFFE3, win::VK_CONTROL},  // Control_L
    {0xFFE4, win::VK_CONTROL},  // Control_R
    {0xFFE5, win::VK_CAPITAL},  // Caps_Lock
    {0xFFE7, win::VK_MENU},     // Meta_L, what Shift+Alt types
    {0xFFE8, win::VK_MENU},     // Meta_R
    {0xFFE9, win::VK_MENU},     // Alt_L
    {0xFFEA, win::VK_MENU},     // Alt_R
    {0xFE03, win::VK_MENU},     // ISO_Level3_Shift, the AltGr key
    {0xFFEB, win::VK_LWIN},     // Super_L
    {0xFFEC, win::VK_RWIN},     // Super_R
    {0xFF7E, win::VK_MENU},     // Mode_switch, AltGr on older layouts
});

// Key messages name the modifier keys without their side.
int WithoutSide(int vk)
{
    switch (vk) {
    case win::VK_LSHIFT:
    case win::VK_RSHIFT:
        return win::VK_SHIFT;
    case win::VK_LCONTROL:
    case win::VK_RCONTROL:
        return win::VK_CONTROL;
    case win::VK_LMENU:
    case win::VK_RMENU:
        return win::VK_MENU;
    default:
        return vk;
    }
}

} // namespace

NativeKeyKind NativeKeyKindOfPlatform()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb" || platform.startsWith(u"wayland")) {
        return NativeKeyKind::Keysym;
    }
    if (platform == u"windows") {
        return NativeKeyKind::WindowsVirtualKey;
    }
    return NativeKeyKind::None;
}

int VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    const auto code = static_cast<quint32>(key);
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return win::VK_NUMPAD0 + (key - Qt::Key_0);
        }
        if (const int vk = Lookup(kQtKeypadKeys, code)) {
            return vk;
        }
    }
    if (code < 0x80) {
        return VirtualKeyFromAscii(code);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return win::VK_F1 + (key - Qt::Key_F1);
    }
    return Lookup(kQtKeys, code);
}

int VirtualKeyFromKeysym(quint32 keysym)
{
    if (keysym < 0x80) {
        return VirtualKeyFromAscii(keysym);
    }
    if (keysym >= kKeysymF1 && keysym <= kKeysymF24) {
        return win::VK_F1 + static_cast<int>(keysym - kKeysymF1);
    }
    if (keysym >= kKeysymKeypad0 && keysym <= kKeysymKeypad9) {
        return win::VK_NUMPAD0 + static_cast<int>(keysym - kKeysymKeypad0);
    }
    return Lookup(kKeysyms, keysym);
}

int VirtualKeyFromEvent(const QKeyEvent& event)
{
    return VirtualKeyFromEvent(event, NativeKeyKindOfPlatform());
}

int VirtualKeyFromEvent(const QKeyEvent& event, NativeKeyKind native)
{
    // Events that Qt or a test makes up carry no native key; Qt's key then decides.
    const quint32 nativeKey = event.nativeVirtualKey();
    switch (native) {
    case NativeKeyKind::Keysym:
        if (const int vk = VirtualKeyFromKeysym(nativeKey)) {
            return vk;
        }
        break;
    case NativeKeyKind::WindowsVirtualKey:
        if (nativeKey > 0 && nativeKey < 0x100) {
            return WithoutSide(static_cast<int>(nativeKey));
        }
        break;
    case NativeKeyKind::None:
        break;
    }
    return VirtualKeyFromQtKey(event.key(), event.modifiers());
}

} // namespace platform
