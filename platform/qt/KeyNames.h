#pragma once

// The names of virtual-key codes and the values and texts of a hot-key control.

#include <QKeyEvent>
#include <QString>

#include "platform/VirtualKeys.h"

namespace platform {

// A short English name ("A", "7", "Left", "F5", "Num 3", "Page Up", ";"); codes with no
// name of their own show as "Key N". Empty for 0 and for codes outside 1..255.
QString VirtualKeyName(int vk);

// The hot-key modifier flags (HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT) held in Qt's
// modifiers. HOTKEYF_EXT is not a modifier anyone holds but a property of the key, so it
// comes from HotKeyFromEvent.
int HotKeyModifiersFromQt(Qt::KeyboardModifiers modifiers);

// What a hot-key control holds after this key press: the virtual-key code in the low byte,
// the modifier flags (HOTKEYF_EXT included) in the next byte.
int HotKeyFromEvent(const QKeyEvent& event);

// The text a hot-key control shows for its value: "Ctrl + Shift + A"; a value with
// modifiers but no key yet ends in " + ". Empty for 0.
QString HotKeyName(int hotKey);

} // namespace platform
