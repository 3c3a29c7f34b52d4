#pragma once

// A private X server for tests that need a real display: a keyboard whose state survives
// the tools that change it, windows to find and a screen to look at. Each test gets its own,
// so that no two runs see each other's keys or windows.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace testing_support {

// What a program run against the server printed and how it ended.
struct ToolResult {
    bool finished = false; // false: it did not start, crashed or ran past its deadline
    int exitCode = -1;
    QByteArray output;
    QString errors; // on failure, which command failed and what it wrote to its errors

    bool Succeeded() const { return finished && exitCode == 0; }
};

class XServer {
public:
    explicit XServer(QSize screenSize) : m_screenSize(screenSize) { }
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb and the client programs a test drives it with (xdotool, import) are
    // installed.
    static bool Available(std::initializer_list<const char*> clients = {});

    // Starts Xvfb on a display number it picks itself and returns once the server takes
    // connections; false with a reason in Error() if it did not in time. The server ends
    // with this object, or with the test program should that be killed.
    bool Start(QDeadlineTimer deadline);

    QString Display() const { return m_display; }
    QString Error() const { return m_error; }

    // The environment of a program that should run on this server: the server's display and
    // nothing that points elsewhere. A Qt program picks its platform itself, as it does on a
    // desktop.
    QProcessEnvironment Environment() const;

    // Runs a client program against the server and waits for it to end, at most until the
    // deadline.
    ToolResult Run(
        const QString& program, const QStringList& arguments, QDeadlineTimer deadline) const;

private:
    QSize m_screenSize;
    QProcess m_server;
    QString m_display;
    QString m_error;
};

// Makes a process that a test starts end when the test program ends, however it ends.
void EndWithTheTests(QProcess& process);

// Keeps every core busy while it lives: two busy loops a core, at the priority of whoever
// starts them, ended with it (or with the test program, however that ends).
class BusyLoops {
public:
    BusyLoops() = default;
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;
    ~BusyLoops() { Stop(); }

    // False, with the reason in `error`, if one would not start; those started keep running.
    bool Start(QString& error);
    void Stop();
    bool Running() const { return !m_loops.empty(); }

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

// The next line a process writes to its standard output, without the line break; empty if
// none came before the deadline or the process ended first.
QString ReadLine(QProcess& process, QDeadlineTimer deadline);

} // namespace testing_support
