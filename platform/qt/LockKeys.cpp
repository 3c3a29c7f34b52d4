#include "platform/qt/LockKeys.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <utility>

// Qt built for X11 (xcb) and the X11 headers found by the build.
#if defined(ZAPTILE_HAVE_X11) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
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

// The X server says when a keyboard indicator goes on or off, so the watcher need not ask it
// several times a second (each time a few round trips, for as long as the game runs).
class IndicatorEvents final : public QAbstractNativeEventFilter {
public:
    IndicatorEvents(int eventBase, std::function<void()> changed)
        : m_eventBase(eventBase), m_changed(std::move(changed))
    {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        if (type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // An extension's events share one code; the second byte tells which it is.
            if ((event->response_type & 0x7f) == m_eventBase
                && event->pad0 == XkbIndicatorStateNotify) {
                m_changed();
            }
        }
        return false;
    }

private:
    int m_eventBase;
    std::function<void()> m_changed;
};

// Null where the server cannot tell: not X11, or no keyboard extension.
std::unique_ptr<QAbstractNativeEventFilter> WatchIndicators(std::function<void()> changed)
{
    Display* display = QtX11Display();
    if (!display || !QAbstractEventDispatcher::instance()) {
        return nullptr;
    }
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)
        || !XkbSelectEvents(
            display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask)) {
        return nullptr;
    }
    XFlush(display);
    return std::make_unique<IndicatorEvents>(eventBase, std::move(changed));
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

#if !(defined(ZAPTILE_HAVE_X11) && QT_CONFIG(xcb))
// Nothing tells of a change: the watcher asks.
std::unique_ptr<QAbstractNativeEventFilter> WatchIndicators(std::function<void()> /*changed*/)
{
    return nullptr;
}
#endif

} // namespace

LockState CurrentLockState() { return ReadLockState(); }

LockKeyWatcher::LockKeyWatcher(QObject* parent) : LockKeyWatcher(CurrentLockState, parent)
{
    m_indicatorEvents = WatchIndicators([this] { poll(); });
    if (m_indicatorEvents) {
        m_timer.stop();
    }
}

LockKeyWatcher::~LockKeyWatcher() = default;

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
