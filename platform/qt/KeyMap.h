#pragma once

// Qt key events turned into the Windows virtual-key codes that the game keeps as its key
// bindings, and back into names that a hot-key control can show.

#include <QKeyEvent>
#include <QString>
#include <QStringView>

#include "VirtualKeys.h"

namespace platform {

// What the native virtual key of a key event holds, which differs from one windowing
// system to the next.
enum class NativeKeyKind {
    None,              // nothing we read: only Qt's key and modifiers count
    Keysym,            // an X11/xkb keysym (xcb and Wayland): the symbol the key typed
    WindowsVirtualKey, // already the code we want
};

// The kind that the running application's platform plugin puts into key events.
NativeKeyKind NativeKeyKindOfPlatform();

// The virtual-key code of the key pressed or released, 0 if the game has no code for it.
// A code names the key, not the character: Shift+A is 'A', and a shifted symbol counts as
// the key that types it on a US keyboard ('!' is '1', '?' is VK_OEM_2), so binding and
// playing agree whether or not Shift is held. Keypad keys (Qt::KeypadModifier, or a keypad
// keysym) give VK_NUMPAD0..9 and VK_MULTIPLY..VK_DIVIDE; with Num Lock off they are the
// navigation keys they then act as, as on Windows.
//
// On X11 and Wayland the native virtual key is the keysym, which is read first because it
// tells the keypad keys apart even without Qt's modifier; it is the keysym of the shifted
// symbol, not of the unshifted key, so the same US-layout rule applies to it. Other layouts'
// letters and symbols outside ASCII have no code (0).
int VirtualKeyFromEvent(const QKeyEvent& event);
int VirtualKeyFromEvent(const QKeyEvent& event, NativeKeyKind native);

// The parts of the above, for callers that have no event.
int VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers);
int VirtualKeyFromKeysym(quint32 keysym);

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
