#pragma once

// A window manager (openbox) on a test's X server, so that windows get frames, Alt+F4 and
// maximise and restore as on a desktop. It ends with this object.

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "XServer.h"

namespace e2e {

class WindowManager {
public:
    explicit WindowManager(const testing_support::XServer& server) : m_server(server) { }
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether openbox and the tools that ask it for things (wmctrl, xprop) are installed.
    static bool Available();

    // Starts it and returns once it manages the screen; false with a reason in Error().
    bool Start(QDeadlineTimer deadline);
    QString Error() const { return m_error; }

private:
    const testing_support::XServer& m_server;
    QTemporaryDir m_home; // its own settings: openbox's defaults, whatever the machine has
    QProcess m_process;
    QString m_error;
};

} // namespace e2e
