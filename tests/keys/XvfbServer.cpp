#include "XvfbServer.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace keystest {

namespace {

int Remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) { }
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    void Close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

// Reads the display number that Xvfb writes, with a line break, once it takes connections.
// Empty if it closed the pipe first (it could not start) or the deadline passed.
QString ReadDisplayNumber(int fd, const QDeadlineTimer& deadline)
{
    QString number;
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, Remaining(deadline)) <= 0) {
            return {};
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1) {
            return {};
        }
        if (c == '\n') {
            return number;
        }
        number += QLatin1Char(c);
    }
}

} // namespace

XvfbServer::~XvfbServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool XvfbServer::Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool XvfbServer::Start(QDeadlineTimer deadline)
{
    // Xvfb picks a free display number and tells it through an inherited pipe, which also
    // says when it is ready: no guessing at numbers another server may take meanwhile.
    std::array<int, 2> fds{-1, -1};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe");
        return false;
    }
    Descriptor readEnd(fds[0]);
    Descriptor writeEnd(fds[1]);
    ::fcntl(writeEnd.Get(), F_SETFD, 0);

    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // -noreset: a server resets its keyboard whenever its last client leaves, which would
    // undo a lock toggled by a tool that has since quit.
    m_server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QString::number(writeEnd.Get()), QStringLiteral("-noreset"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("640x480x24")});
    const bool started = m_server.waitForStarted(Remaining(deadline));
    writeEnd.Close();
    if (!started) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }

    const QString number = ReadDisplayNumber(readEnd.Get(), deadline);
    if (number.isEmpty()) {
        m_error
            = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAll());
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number)) {
        m_error = QStringLiteral("Xvfb has no socket for display ") + number;
        return false;
    }
    m_display = QLatin1Char(':') + number;
    return true;
}

QProcessEnvironment XvfbServer::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

bool XvfbServer::Run(const QString& program, const QStringList& arguments, QDeadlineTimer deadline)
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    if (!tool.waitForFinished(Remaining(deadline))) {
        m_error = command + QStringLiteral(" did not finish: ") + tool.errorString();
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        m_error = command + QStringLiteral(" failed: ") + QString::fromLocal8Bit(tool.readAll());
        return false;
    }
    return true;
}

QString ReadLine(QProcess& process, QDeadlineTimer deadline)
{
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || !process.waitForReadyRead(Remaining(deadline))) {
            return {};
        }
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

} // namespace keystest
