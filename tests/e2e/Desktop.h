#pragma once

// The screen and keyboard of a test's X server as a player meets them: windows found by their
// captions, keys pressed, the screen looked at. Drives the server with xdotool and takes
// screenshots with ImageMagick's import.

#include <QDeadlineTimer>
#include <QImage>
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
    // Gives the window the keyboard focus and waits until it has it; then Press sends keys
    // as a keyboard would (Qt ignores events sent to a window directly).
    bool Focus(WindowId window) const;
    bool Press(const QString& keys) const;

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
