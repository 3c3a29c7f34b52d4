#include "platform/qt/LockKeys.h"

#include <QGuiApplication>

#include <utility>

// Qt built for X11 (xcb) and the X11 headers found by the build.
#if defined(ZAPTILE_HAVE_X11) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
// Xlib's macros (None, Bool, Status, ...) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace platform {

namespace {

#if defined(ZAPTILE_HAVE_X11) && QT_CONFIG(xcb)

// The X display that Qt talks to, or nullptr when the program does not run on X11.
Display* QtX11Display()
{
    if (!qGuiApp) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// An indicator is found by its name because its index in the server's indicator list
// depends on the keyboard map; the usual index is the fallback for a map that does not
// name it.
bool IndicatorIsOn(Display* display, const char* name, unsigned int usualBit)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom != None) {
        int index = 0;
        Bool on = False;
        if (XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr)) {
            return on != False;
        }
    }
    unsigned int bits = 0;
    return XkbGetIndicatorState(display, XkbUseCoreKbd, &bits) == Success && (bits & usualBit);
}

LockState ReadLockState()
{
    Display* display = QtX11Display();
    if (!display) {
        return {};
    }
    return LockState{
        .caps = IndicatorIsOn(display, "Caps Lock", 0x1),
        .num = IndicatorIsOn(display, "Num Lock", 0x2),
        .scroll = IndicatorIsOn(display, "Scroll Lock", 0x4),
    };
}

#elif defined(Q_OS_WIN)

LockState ReadLockState()
{
    // The low bit of a lock key's state is its toggle.
    const auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
    return LockState{
        .caps = toggled(win::VK_CAPITAL),
        .num = toggled(win::VK_NUMLOCK),
        .scroll = toggled(win::VK_SCROLL),
    };
}

#else

LockState ReadLockState() { return {}; }

#endif

} // namespace

LockState CurrentLockState() { return ReadLockState(); }

LockKeyWatcher::LockKeyWatcher(QObject* parent) : LockKeyWatcher(CurrentLockState, parent) { }

LockKeyWatcher::LockKeyWatcher(Reader reader, QObject* parent)
    : QObject(parent), m_reader(std::move(reader)), m_state(m_reader())
{
    connect(&m_timer, &QTimer::timeout, this, &LockKeyWatcher::poll);
    m_timer.start(kPollIntervalMs);
}

void LockKeyWatcher::poll()
{
    const LockState now = m_reader();
    if (now != m_state) {
        m_state = now;
        emit changed(now);
    }
}

} // namespace platform
