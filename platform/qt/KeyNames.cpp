/*
 * Packs key events into hot-key values and turns those values, or bare key codes, into display
 * text. HotKeyFromEvent combines the code from VirtualKeyFromEvent, the held modifiers from
 * HotKeyModifiersFromQt and the extended flag chosen by IsExtendedKey. HotKeyName takes such a
 * value apart again and leaves its low byte to VirtualKeyName. Nothing is kept between calls; the
 * functions share only constant tables.
 */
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
    {win::VK_CANCEL, "Break"},
    {win::VK_BACK, "Backspace"},
    {win::VK_TAB, "Tab"},
    {win::VK_CLEAR, "Clear"},
    {win::VK_RETURN, "Enter"},
    {win::VK_SHIFT, "Shift"},
    {win::VK_CONTROL, "Ctrl"},
    {win::VK_MENU, "Alt"},
    {win::VK_PAUSE, "Pause"},
    {win::VK_CAPITAL, "Caps Lock"},
    {win::VK_ESCAPE, "Esc"},
    {win::VK_SPACE, "Space"},
    {win::VK_PRIOR, "Page Up"},
    {win::VK_NEXT, "Page Down"},
    {win::VK_END, "End"},
    {win::VK_HOME, "Home"},
    {win::VK_LEFT, "Left"},
    {win::VK_UP, "Up"},
    {win::VK_RIGHT, "Right"},
    {win::VK_DOWN, "Down"},
    {win::VK_SELECT, "Select"},
    {win::VK_EXECUTE, "Execute"},
    {win::VK_SNAPSHOT, "Print Screen"},
    {win::VK_INSERT, "Insert"},
    {win::VK_DELETE, "Delete"},
    {win::VK_HELP, "Help"},
    {win::VK_LWIN, "Left Windows"},
    {win::VK_RWIN, "Right Windows"},
    {win::VK_APPS, "Application"},
    {win::VK_MULTIPLY, "Num *"},
    {win::VK_ADD, "Num +"},
    {win::VK_SEPARATOR, "Num Separator"},
    {win::VK_SUBTRACT, "Num -"},
    {win::VK_DECIMAL, "Num ."},
    {win::VK_DIVIDE, "Num /"},
    {win::VK_NUMLOCK, "Num Lock"},
    {win::VK_SCROLL, "Scroll Lock"},
    {win::VK_LSHIFT, "Left Shift"},
    {win::VK_RSHIFT, "Right Shift"},
    {win::VK_LCONTROL, "Left Ctrl"},
    {win::VK_RCONTROL, "Right Ctrl"},
    {win::VK_LMENU, "Left Alt"},
    {win::VK_RMENU, "Right Alt"},
    {win::VK_OEM_1, ";"},
    {win::VK_OEM_PLUS, "="},
    {win::VK_OEM_COMMA, ","},
    {win::VK_OEM_MINUS, "-"},
    {win::VK_OEM_PERIOD, "."},
    {win::VK_OEM_2, "/"},
    {win::VK_OEM_3, "`"},
    {win::VK_OEM_4, "["},
    {win::VK_OEM_5, "\\"},
    {win::VK_OEM_6, "]"},
    {win::VK_OEM_7, "'"},
    {win::VK_OEM_102, "OEM 102"},
});

// Windows marks these keys as extended: the grey navigation block (not the keypad's), and
// a few keys that share a scan code with another.
bool IsExtendedKey(int vk, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (vk) {
    case win::VK_PRIOR:
    case win::VK_NEXT:
    case win::VK_END:
    case win::VK_HOME:
    case win::VK_LEFT:
    case win::VK_UP:
    case win::VK_RIGHT:
    case win::VK_DOWN:
    case win::VK_INSERT:
    case win::VK_DELETE:
        return !keypad;
    case win::VK_RETURN:
        // The reverse of the navigation keys: here the keypad's Enter is the extended one and the
        // main Enter is not.
        return keypad;
    case win::VK_DIVIDE:
    case win::VK_NUMLOCK:
    case win::VK_SNAPSHOT:
    case win::VK_CANCEL:
    case win::VK_LWIN:
    case win::VK_RWIN:
    case win::VK_APPS:
        return true;
    default:
        return false;
    }
}

} // namespace

QString VirtualKeyName(int vk)
{
    // These codes equal the ASCII character. Lowercase must stay out: 'a' is 0x61, which is the
    // code of keypad 1.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return QString(QChar(vk));
    }
    if (vk >= win::VK_F1 && vk <= win::VK_F24) {
        // F-key codes are consecutive, so 0x74 - 0x70 + 1 gives "F5".
        return QStringLiteral("F%1").arg(vk - win::VK_F1 + 1);
    }
    if (vk >= win::VK_NUMPAD0 && vk <= win::VK_NUMPAD9) {
        return QStringLiteral("Num %1").arg(vk - win::VK_NUMPAD0);
    }
    const auto found = std::find_if(
        kKeyNames.begin(), kKeyNames.end(), [vk](const KeyName& entry) { return entry.vk == vk; });
    if (found != kKeyNames.end()) {
        // The length is passed along because a string_view does not promise a terminating zero.
        return QString::fromLatin1(found->name.data(), static_cast<qsizetype>(found->name.size()));
    }
    // Has to follow the table search, or it would hide the proper names; code 7, which has no
    // entry, becomes "Key 7".
    if (vk > 0 && vk < 0x100) {
        return QStringLiteral("Key %1").arg(vk);
    }
    return {};
}

// Other Qt modifiers, such as Meta and the keypad mark, have no flag here and are dropped.
int HotKeyModifiersFromQt(Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        flags |= win::HOTKEYF_SHIFT;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        flags |= win::HOTKEYF_CONTROL;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        flags |= win::HOTKEYF_ALT;
    }
    return flags;
}

int HotKeyFromEvent(const QKeyEvent& event)
{
    // A code of 0 does not stop the packing: the result then holds just the modifier flags and can
    // still be nonzero.
    const int vk = VirtualKeyFromEvent(event);
    int flags = HotKeyModifiersFromQt(event.modifiers());
    if (IsExtendedKey(vk, event.modifiers())) {
        flags |= win::HOTKEYF_EXT;
    }
    // Ctrl+Shift+A gives 0x41 | (0x03 << 8) = 0x0341.
    return vk | (flags << 8);
}

QString HotKeyName(int hotKey)
{
    // Windows writes the modifiers in this order.
    const int flags = (hotKey >> 8) & 0xFF;
    QString text;
    if (flags & win::HOTKEYF_CONTROL) {
        text += QStringLiteral("Ctrl + ");
    }
    if (flags & win::HOTKEYF_SHIFT) {
        text += QStringLiteral("Shift + ");
    }
    if (flags & win::HOTKEYF_ALT) {
        text += QStringLiteral("Alt + ");
    }
    // HOTKEYF_EXT adds no text, so the grey Left and the keypad's Left both read "Left" although
    // their values differ. A low byte of 0 adds nothing, which leaves the trailing " + " in place.
    return text + VirtualKeyName(hotKey & 0xFF);
}

} // namespace platform
