#pragma once

// A private X server for tests that need a real keyboard state, and the small chores of
// talking to programs that run on it.

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace keystest {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether the programs these tests drive the server with are installed.
    static bool Available();

    // Starts Xvfb on a display number it picks itself, and returns once the server takes
    // connections; false with a reason in Error() if it did not in time.
    bool Start(QDeadlineTimer deadline);

    QString Display() const { return m_display; }
    QString Error() const { return m_error; }

    // The environment of a Qt program that should run on this server.
    QProcessEnvironment Environment() const;

    // Runs a program (xdotool, xset) against the server and waits for it; false with a
    // reason in Error() if it failed or did not finish in time.
    bool Run(const QString& program, const QStringList& arguments, QDeadlineTimer deadline);

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};

// The next line a process writes to its standard output, without the line break; empty if
// none came before the deadline or the process ended first.
QString ReadLine(QProcess& process, QDeadlineTimer deadline);

} // namespace keystest
