#pragma once

// Qt key events turned into the Windows virtual-key codes that the game keeps as its key
// bindings (KeyNames.h gives them names).

#include <QKeyEvent>

#include "platform/VirtualKeys.h"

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

} // namespace platform
