#pragma once

// The state of the keyboard's three lock keys, for the status bar's indicator panes.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;

namespace platform {

struct LockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    friend constexpr bool operator==(const LockState&, const LockState&) = default;
};

// The lock keys as the keyboard's indicators show them now. Read from the X server on X11
// and from the system on Windows; elsewhere, or with no display to ask, all off.
LockState CurrentLockState();

// Keeps an eye on the lock keys for a window that shows them: on X11 the server tells when a
// keyboard indicator changes; elsewhere nothing tells a program when another one, or the
// keyboard itself, toggles a lock, so the state is read a few times a second. It is read on
// request too, and `changed` is emitted only when it differs from the last one.
class LockKeyWatcher final : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<LockState()>;

    static constexpr int kPollIntervalMs = 250;

    // Reads the state at once (see state()) and starts watching.
    explicit LockKeyWatcher(QObject* parent = nullptr);
    // The same with another source of the state than CurrentLockState, read by polling.
    LockKeyWatcher(Reader reader, QObject* parent);
    ~LockKeyWatcher() override;

    LockState state() const { return m_state; }

    // Reads the state now, e.g. after a key press, so a toggle shows without waiting for
    // the next poll.
    void poll();

signals:
    void changed(platform::LockState state);

private:
    Reader m_reader;
    LockState m_state;
    QTimer m_timer;
    std::unique_ptr<QAbstractNativeEventFilter> m_indicatorEvents; // null: polling
};

} // namespace platform
