#pragma once

// The screen and keyboard of a test's X server as a player meets them: windows found by their
// captions, keys pressed, the screen looked at. Drives the server with xdotool and takes
// screenshots with ImageMagick's import.

#include <QDeadlineTimer>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

#include "XServer.h"

namespace e2e {

using testing_support::ToolResult;
using testing_support::XServer;

// The X window id of a top-level window, as xdotool prints it.
using WindowId = qulonglong;

class Desktop {
public:
    explicit Desktop(const XServer& server) : m_server(server) { }

    // Whether Xvfb and the tools these tests need are installed.
    static bool Available();

    // Why the last step failed.
    QString Error() const { return m_error; }

    // The mapped top-level window whose caption is exactly this text, once there is one.
    std::optional<WindowId> WaitForWindow(const QString& caption, QDeadlineTimer deadline) const;
    QString WindowName(WindowId window) const;
    // Position and size of a window on the screen; empty if xdotool cannot tell.
    QRect WindowGeometry(WindowId window) const;
    // Waits until no mapped top-level window has this caption.
    bool WaitForNoWindow(const QString& caption, QDeadlineTimer deadline) const;
    // How many windows of a process are on screen: its main window, dialogs, menus.
    int VisibleWindows(qint64 processId) const;
    bool WaitForVisibleWindows(qint64 processId, int count, QDeadlineTimer deadline) const;
    // Gives the window the keyboard focus and waits until it has it; then Press sends keys
    // as a keyboard would (Qt ignores events sent to a window directly).
    bool Focus(WindowId window) const;
    bool Press(const QString& keys) const;
    // Holds a key down (the server repeats it as a keyboard does), or lets it go.
    bool Hold(const QString& key, bool down) const;
    // Moves the pointer to a point of the window and clicks a button there (1 left, 3 right).
    bool Click(WindowId window, QPoint point, int button) const;

    // Where a window lies on the screen, from the server itself (xdotool's position is off by
    // the frame under a window manager that reparents), and its size; empty if xwininfo
    // cannot tell.
    QRect WindowOnScreen(WindowId window) const;
    // What a window manager adds around a window; empty without one.
    QMargins FrameExtents(WindowId window) const;
    // Asks for a new size of the window itself, frame not included.
    bool Resize(WindowId window, QSize size) const;
    // Maximises the window, or restores it, through the window manager.
    bool SetMaximized(WindowId window, bool maximized) const;

    // The whole screen; a null image with a reason in Error() if it could not be taken.
    QImage Screenshot() const;

private:
    ToolResult Xdotool(const QStringList& arguments) const;

    const XServer& m_server;
    mutable QString m_error;
};

// The deadline of one step of a test: a window to appear, a program to end, a key to act.
QDeadlineTimer StepDeadline();

// An extended regular expression (as xdotool takes) that matches exactly this text.
QString ExactPattern(const QString& text);

} // namespace e2e
