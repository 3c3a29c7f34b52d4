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
    {' ', VK_SPACE},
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
    {';', VK_OEM_1},
    {':', VK_OEM_1},
    {'=', VK_OEM_PLUS},
    {'+', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},
    {'<', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS},
    {'_', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD},
    {'>', VK_OEM_PERIOD},
    {'/', VK_OEM_2},
    {'?', VK_OEM_2},
    {'`', VK_OEM_3},
    {'~', VK_OEM_3},
    {'[', VK_OEM_4},
    {'{', VK_OEM_4},
    {'\\', VK_OEM_5},
    {'|', VK_OEM_5},
    {']', VK_OEM_6},
    {'}', VK_OEM_6},
    {'\'', VK_OEM_7},
    {'"', VK_OEM_7},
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
    {QtKey(Qt::Key_Asterisk), VK_MULTIPLY},
    {QtKey(Qt::Key_Plus), VK_ADD},
    {QtKey(Qt::Key_Minus), VK_SUBTRACT},
    {QtKey(Qt::Key_Period), VK_DECIMAL},
    {QtKey(Qt::Key_Comma), VK_DECIMAL}, // the decimal key where the decimal mark is a comma
    {QtKey(Qt::Key_Slash), VK_DIVIDE},
    {QtKey(Qt::Key_Enter), VK_RETURN},
});

constexpr auto kQtKeys = std::to_array<KeyPair>({
    {QtKey(Qt::Key_Escape), VK_ESCAPE},
    {QtKey(Qt::Key_Tab), VK_TAB},
    {QtKey(Qt::Key_Backtab), VK_TAB}, // what Qt makes of Shift+Tab
    {QtKey(Qt::Key_Backspace), VK_BACK},
    {QtKey(Qt::Key_Return), VK_RETURN},
    {QtKey(Qt::Key_Enter), VK_RETURN},
    {QtKey(Qt::Key_Insert), VK_INSERT},
    {QtKey(Qt::Key_Delete), VK_DELETE},
    {QtKey(Qt::Key_Pause), VK_PAUSE},
    {QtKey(Qt::Key_Print), VK_SNAPSHOT},
    {QtKey(Qt::Key_SysReq), VK_SNAPSHOT}, // Alt+Print
    {QtKey(Qt::Key_Clear), VK_CLEAR},     // keypad 5 with Num Lock off
    {QtKey(Qt::Key_Home), VK_HOME},
    {QtKey(Qt::Key_End), VK_END},
    {QtKey(Qt::Key_Left), VK_LEFT},
    {QtKey(Qt::Key_Up), VK_UP},
    {QtKey(Qt::Key_Right), VK_RIGHT},
    {QtKey(Qt::Key_Down), VK_DOWN},
    {QtKey(Qt::Key_PageUp), VK_PRIOR},
    {QtKey(Qt::Key_PageDown), VK_NEXT},
    {QtKey(Qt::Key_Shift), VK_SHIFT},
    {QtKey(Qt::Key_Control), VK_CONTROL},
    {QtKey(Qt::Key_Alt), VK_MENU},
    {QtKey(Qt::Key_AltGr), VK_MENU},
    {QtKey(Qt::Key_Meta), VK_LWIN},
    {QtKey(Qt::Key_Super_L), VK_LWIN},
    {QtKey(Qt::Key_Super_R), VK_RWIN},
    {QtKey(Qt::Key_Menu), VK_APPS},
    {QtKey(Qt::Key_CapsLock), VK_CAPITAL},
    {QtKey(Qt::Key_NumLock), VK_NUMLOCK},
    {QtKey(Qt::Key_ScrollLock), VK_SCROLL},
    {QtKey(Qt::Key_Help), VK_HELP},
    {QtKey(Qt::Key_Select), VK_SELECT},
    {QtKey(Qt::Key_Execute), VK_EXECUTE},
    {QtKey(Qt::Key_Cancel), VK_CANCEL},
});

// X11 keysyms (the same numbers in xkb) outside printable ASCII.
constexpr quint32 kKeysymF1 = 0xFFBE;
constexpr quint32 kKeysymF24 = 0xFFD5;
constexpr quint32 kKeysymKeypad0 = 0xFFB0;
constexpr quint32 kKeysymKeypad9 = 0xFFB9;

constexpr auto kKeysyms = std::to_array<KeyPair>({
    {0xFF08, VK_BACK},     // BackSpace
    {0xFF09, VK_TAB},      // Tab
    {0xFE20, VK_TAB},      // ISO_Left_Tab, which Shift+Tab types
    {0xFF0B, VK_CLEAR},    // Clear
    {0xFF0D, VK_RETURN},   // Return
    {0xFF13, VK_PAUSE},    // Pause
    {0xFF6B, VK_PAUSE},    // Break, which Ctrl+Pause types
    {0xFF14, VK_SCROLL},   // Scroll_Lock
    {0xFF15, VK_SNAPSHOT}, // Sys_Req, which Alt+Print types
    {0xFF1B, VK_ESCAPE},   // Escape
    {0xFFFF, VK_DELETE},   // Delete
    {0xFF50, VK_HOME},     // Home
    {0xFF51, VK_LEFT},     // Left
    {0xFF52, VK_UP},       // Up
    {0xFF53, VK_RIGHT},    // Right
    {0xFF54, VK_DOWN},     // Down
    {0xFF55, VK_PRIOR},    // Prior
    {0xFF56, VK_NEXT},     // Next
    {0xFF57, VK_END},      // End
    {0xFF58, VK_CLEAR},    // Begin
    {0xFF60, VK_SELECT},   // Select
    {0xFF61, VK_SNAPSHOT}, // Print
    {0xFF62, VK_EXECUTE},  // Execute
    {0xFF63, VK_INSERT},   // Insert
    {0xFF67, VK_APPS},     // Menu
    {0xFF6A, VK_HELP},     // Help
    {0xFF7F, VK_NUMLOCK},  // Num_Lock
    {0xFF80, VK_SPACE},    // KP_Space
    {0xFF89, VK_TAB},      // KP_Tab
    {0xFF8D, VK_RETURN},   // KP_Enter
    {0xFF95, VK_HOME},     // KP_Home
    {0xFF96, VK_LEFT},     // KP_Left
    {0xFF97, VK_UP},       // KP_Up
    {0xFF98, VK_RIGHT},    // KP_Right
    {0xFF99, VK_DOWN},     // KP_Down
    {0xFF9A, VK_PRIOR},    // KP_Prior
    {0xFF9B, VK_NEXT},     // KP_Next
    {0xFF9C, VK_END},      // KP_End
    {0xFF9D, VK_CLEAR},    // KP_Begin
    {0xFF9E, VK_INSERT},   // KP_Insert
    {0xFF9F, VK_DELETE},   // KP_Delete
    {0xFFAA, VK_MULTIPLY}, // KP_Multiply
    {0xFFAB, VK_ADD},      // KP_Add
    {0xFFAC, VK_DECIMAL},  // KP_Separator, the decimal key where the mark is a comma
    {0xFFAD, VK_SUBTRACT}, // KP_Subtract
    {0xFFAE, VK_DECIMAL},  // KP_Decimal
    {0xFFAF, VK_DIVIDE},   // KP_Divide
    {0xFFE1, VK_SHIFT},    // Shift_L
    {0xFFE2, VK_SHIFT},    // Shift_R
    {0xFFE3, VK_CONTROL},  // Control_L
    {0xFFE4, VK_CONTROL},  // Control_R
    {0xFFE5, VK_CAPITAL},  // Caps_Lock
    {0xFFE7, VK_MENU},     // Meta_L, what Shift+Alt types
    {0xFFE8, VK_MENU},     // Meta_R
    {0xFFE9, VK_MENU},     // Alt_L
    {0xFFEA, VK_MENU},     // Alt_R
    {0xFE03, VK_MENU},     // ISO_Level3_Shift, the AltGr key
    {0xFFEB, VK_LWIN},     // Super_L
    {0xFFEC, VK_RWIN},     // Super_R
    {0xFF7E, VK_MENU},     // Mode_switch, AltGr on older layouts
});

// Key messages name the modifier keys without their side.
int WithoutSide(int vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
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
            return VK_NUMPAD0 + (key - Qt::Key_0);
        }
        if (const int vk = Lookup(kQtKeypadKeys, code)) {
            return vk;
        }
    }
    if (code < 0x80) {
        return VirtualKeyFromAscii(code);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + (key - Qt::Key_F1);
    }
    return Lookup(kQtKeys, code);
}

int VirtualKeyFromKeysym(quint32 keysym)
{
    if (keysym < 0x80) {
        return VirtualKeyFromAscii(keysym);
    }
    if (keysym >= kKeysymF1 && keysym <= kKeysymF24) {
        return VK_F1 + static_cast<int>(keysym - kKeysymF1);
    }
    if (keysym >= kKeysymKeypad0 && keysym <= kKeysymKeypad9) {
        return VK_NUMPAD0 + static_cast<int>(keysym - kKeysymKeypad0);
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
