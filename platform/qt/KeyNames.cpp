#include "platform/qt/KeyNames.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/qt/KeyMap.h"

namespace platform {

namespace {

struct KeyName {
    int vk;
    std::string_view name;
};

// Names of the codes that are neither letters, digits, F-keys nor keypad digits.
constexpr auto kKeyNames = std::to_array<KeyName>({
    {VK_CANCEL, "Break"},
    {VK_BACK, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_CLEAR, "Clear"},
    {VK_RETURN, "Enter"},
    {VK_SHIFT, "Shift"},
    {VK_CONTROL, "Ctrl"},
    {VK_MENU, "Alt"},
    {VK_PAUSE, "Pause"},
    {VK_CAPITAL, "Caps Lock"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "Page Up"},
    {VK_NEXT, "Page Down"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_SELECT, "Select"},
    {VK_EXECUTE, "Execute"},
    {VK_SNAPSHOT, "Print Screen"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},
    {VK_HELP, "Help"},
    {VK_LWIN, "Left Windows"},
    {VK_RWIN, "Right Windows"},
    {VK_APPS, "Application"},
    {VK_MULTIPLY, "Num *"},
    {VK_ADD, "Num +"},
    {VK_SEPARATOR, "Num Separator"},
    {VK_SUBTRACT, "Num -"},
    {VK_DECIMAL, "Num ."},
    {VK_DIVIDE, "Num /"},
    {VK_NUMLOCK, "Num Lock"},
    {VK_SCROLL, "Scroll Lock"},
    {VK_LSHIFT, "Left Shift"},
    {VK_RSHIFT, "Right Shift"},
    {VK_LCONTROL, "Left Ctrl"},
    {VK_RCONTROL, "Right Ctrl"},
    {VK_LMENU, "Left Alt"},
    {VK_RMENU, "Right Alt"},
    {VK_OEM_1, ";"},
    {VK_OEM_PLUS, "="},
    {VK_OEM_COMMA, ","},
    {VK_OEM_MINUS, "-"},
    {VK_OEM_PERIOD, "."},
    {VK_OEM_2, "/"},
    {VK_OEM_3, "`"},
    {VK_OEM_4, "["},
    {VK_OEM_5, "\\"},
    {VK_OEM_6, "]"},
    {VK_OEM_7, "'"},
    {VK_OEM_102, "OEM 102"},
});

// Windows marks these keys as extended: the grey navigation block (not the keypad's), and
// a few keys that share a scan code with another.
bool IsExtendedKey(int vk, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return !keypad;
    case VK_RETURN:
        return keypad;
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
    case VK_CANCEL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

} // namespace

QString VirtualKeyName(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return QString(QChar(vk));
    }
    if (vk >= VK_F1 && vk <= VK_F24) {
        return QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return QStringLiteral("Num %1").arg(vk - VK_NUMPAD0);
    }
    const auto found = std::find_if(
        kKeyNames.begin(), kKeyNames.end(), [vk](const KeyName& entry) { return entry.vk == vk; });
    if (found != kKeyNames.end()) {
        return QString::fromLatin1(found->name.data(), static_cast<qsizetype>(found->name.size()));
    }
    if (vk > 0 && vk < 0x100) {
        return QStringLiteral("Key %1").arg(vk);
    }
    return {};
}

int HotKeyModifiersFromQt(Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        flags |= HOTKEYF_SHIFT;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        flags |= HOTKEYF_CONTROL;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        flags |= HOTKEYF_ALT;
    }
    return flags;
}

int HotKeyFromEvent(const QKeyEvent& event)
{
    const int vk = VirtualKeyFromEvent(event);
    int flags = HotKeyModifiersFromQt(event.modifiers());
    if (IsExtendedKey(vk, event.modifiers())) {
        flags |= HOTKEYF_EXT;
    }
    return vk | (flags << 8);
}

QString HotKeyName(int hotKey)
{
    // Windows writes the modifiers in this order.
    const int flags = (hotKey >> 8) & 0xFF;
    QString text;
    if (flags & HOTKEYF_CONTROL) {
        text += QStringLiteral("Ctrl + ");
    }
    if (flags & HOTKEYF_SHIFT) {
        text += QStringLiteral("Shift + ");
    }
    if (flags & HOTKEYF_ALT) {
        text += QStringLiteral("Alt + ");
    }
    return text + VirtualKeyName(hotKey & 0xFF);
}

} // namespace platform
