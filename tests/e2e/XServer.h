#pragma once

// A private X server for driving the real program: a screen large enough for the whole
// game window, and the X tools (xdotool, ImageMagick's import) run against it.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace e2e {

// What a tool printed and how it ended.
struct ToolResult {
    bool finished = false; // false: it did not start, crashed or ran past its deadline
    int exitCode = -1;
    QByteArray output;
    QString errors;

    bool Succeeded() const { return finished && exitCode == 0; }
};

// The X window id of a top-level window, as xdotool prints it.
using WindowId = qulonglong;

class XServer {
public:
    // Room for the 470 x 660 window with its whole board; the keys tests' 640 x 480 screen
    // would cut off its lower part, and X hands out no pixels of a window outside the screen.
    static constexpr QSize kScreenSize{1024, 768};

    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb and the tools these tests need are installed.
    static bool Available();

    // Starts Xvfb on a display number it picks itself and returns once the server takes
    // connections; false with a reason in Error() if it did not in time.
    bool Start(QDeadlineTimer deadline);

    QString Display() const { return m_display; }
    QString Error() const { return m_error; }

    // The environment of a program that should run on this server: the server's display and
    // nothing that points elsewhere.
    QProcessEnvironment Environment() const;

    ToolResult Run(
        const QString& program, const QStringList& arguments, QDeadlineTimer deadline) const;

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
    QProcess m_server;
    QString m_display;
    mutable QString m_error;
};

// The deadline of one step of a test: a window to appear, a program to end, a key to act.
QDeadlineTimer StepDeadline();

// Makes a process that a test starts end when the test program ends, however it ends.
void EndWithTheTests(QProcess& process);

// An extended regular expression (as xdotool takes) that matches exactly this text.
QString ExactPattern(const QString& text);

} // namespace e2e
