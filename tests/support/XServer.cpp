/*
 * Starts a private Xvfb and runs programs against it, each as a QProcess under a deadline.
 * XServer::Start passes the server one end of a pipe and waits for a display number to come back;
 * that number becomes the display which Environment puts in front of the programs Run starts.
 * Failures come back as false, an empty string or an unfinished ToolResult, with the reason in
 * text where there is a place for it. BusyLoops and the server both pass through EndWithTheTests
 * before they start, as its hook runs in the new child process.
 */
#include "XServer.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testing_support {

namespace {

// A negative time makes poll and QProcess wait without limit, so the result stops at 0. A deadline
// of Forever reports -1 and also comes out as 0: callers need a finite one.
int Remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

bool Installed(const char* program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) { }
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Forgetting the number lets Start close the write end early without the destructor closing it
    // again, by when the number may belong to another file.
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
        // End of file shows up here once no process holds the write end, which is why Start closes
        // its own copy first.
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

void EndWithTheTests(QProcess& process)
{
    // Should the test program be killed (a timeout), what it started goes with it.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool BusyLoops::Start(QString& error)
{
    // sysconf gives -1 when it cannot tell, hence the floor of one core. Four cores make eight
    // loops.
    const long cores = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    for (long i = 0; i < 2 * cores; ++i) {
        // Stored before it is started, so Stop also cleans up one that failed to start.
        QProcess& loop = *m_loops.emplace_back(std::make_unique<QProcess>());
        EndWithTheTests(loop);
        loop.start(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        if (!loop.waitForStarted(10'000)) {
            error = QStringLiteral("a busy loop did not start: ") + loop.errorString();
            return false;
        }
    }
    return true;
}

void BusyLoops::Stop()
{
    for (const auto& loop : m_loops) {
        loop->kill();
        loop->waitForFinished(5000);
    }
    m_loops.clear();
}

QString ReadLine(QProcess& process, QDeadlineTimer deadline)
{
    // A line already buffered is returned even after the deadline. Last words without a line break
    // count as no line.
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || !process.waitForReadyRead(Remaining(deadline))) {
            return {};
        }
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

XServer::~XServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool XServer::Available(std::initializer_list<const char*> clients)
{
    return Installed("Xvfb") && std::ranges::all_of(clients, Installed);
}

bool XServer::Start(QDeadlineTimer deadline)
{
    // Xvfb picks a free display number and tells it through an inherited pipe, which also
    // says when it is ready: no guessing at numbers another server may take meanwhile.
    std::array<int, 2> fds{-1, -1};
    // Both ends begin as close-on-exec; the flag is then cleared on the write end alone, the one
    // Xvfb has to inherit.
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe");
        return false;
    }
    Descriptor readEnd(fds[0]);
    Descriptor writeEnd(fds[1]);
    ::fcntl(writeEnd.Get(), F_SETFD, 0);

    const QString screen
        = QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height());
    // Merged so that readAll below also finds what Xvfb wrote to its errors.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    EndWithTheTests(m_server);
    // -noreset: a server resets its keyboard whenever its last client leaves, which would
    // undo a lock toggled by a tool that has since quit.
    m_server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QString::number(writeEnd.Get()), QStringLiteral("-noreset"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
            QStringLiteral("0"), screen});
    const bool started = m_server.waitForStarted(Remaining(deadline));
    // With this copy open, a server that died would leave the pipe open and the read below waiting
    // until the deadline.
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

QProcessEnvironment XServer::Environment() const
{
    // Variables naming another display, its credentials or a fixed Qt platform would draw the
    // program away from this server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

ToolResult XServer::Run(
    const QString& program, const QStringList& arguments, QDeadlineTimer deadline) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(program, arguments);
    ToolResult result;
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    // Also false when the program could not be started; finished then stays false and exitCode -1.
    if (!tool.waitForFinished(Remaining(deadline))) {
        result.errors = command + QStringLiteral(" did not finish: ") + tool.errorString();
        tool.kill();
        tool.waitForFinished(5000);
        return result;
    }
    result.output = tool.readAllStandardOutput();
    result.errors = QString::fromLocal8Bit(tool.readAllStandardError());
    if (tool.exitStatus() != QProcess::NormalExit) {
        result.errors = command + QStringLiteral(" crashed: ") + result.errors;
        return result;
    }
    // A program that ends with an error code has still finished; Succeeded() looks at both.
    result.finished = true;
    result.exitCode = tool.exitCode();
    if (result.exitCode != 0) {
        result.errors = command + QStringLiteral(" failed: ") + result.errors;
    }
    return result;
}

} // namespace testing_support
