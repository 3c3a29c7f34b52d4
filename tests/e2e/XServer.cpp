/*
 * Starts Xvfb as a child process and drives it through command-line tools, one short-lived process
 * for each request. Start must succeed first, since it sets the display name that Environment
 * hands to Run, and the window, key and screenshot methods all go through Run. Failures come back
 * as false, empty or null values, with the reason left in m_error by most methods. Waits are
 * bounded by a deadline, given by the caller or taken from StepDeadline.
 */
#include "XServer.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <array>
#include <map>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace e2e {

namespace {

constexpr int kStepTimeoutMs = 10'000;
// How often a wait for a window looks again.
constexpr int kPollIntervalMs = 20;

int Remaining(const QDeadlineTimer& deadline)
{
    // A deadline that has passed gives 0. One that never expires reports -1 and also becomes 0, so
    // callers need a finite deadline to get any wait at all.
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
            // Marks it closed, so that the destructor does not close the same number again after
            // an early Close, when it may belong to another file.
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
        // Each byte waits only for what is left of the same deadline, so a slow writer cannot
        // stretch the total.
        if (::poll(&waiting, 1, Remaining(deadline)) <= 0) {
            return {};
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1) {
            return {};
        }
        // Only the line break makes the number whole: "99\n" gives "99", while "9" followed by a
        // closed pipe gives nothing.
        if (c == '\n') {
            return number;
        }
        number += QLatin1Char(c);
    }
}

} // namespace

QDeadlineTimer StepDeadline() { return QDeadlineTimer(kStepTimeoutMs); }

// Call this before start(): the modifier runs in the child between fork and exec, and the death
// signal set there stays in force for the program then executed.
void EndWithTheTests(QProcess& process)
{
    // Should the test program be killed (a timeout), what it started goes with it.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A backslash goes before each special character and anchors around the whole: "level (1).txt"
// becomes "^level \(1\)\.txt$". Without the anchors a longer caption holding this text would match
// too.
QString ExactPattern(const QString& text)
{
    static const QString special = QStringLiteral(R"(\.[]()*+?{}|^$)");
    QString pattern = QStringLiteral("^");
    for (const QChar c : text) {
        if (special.contains(c)) {
            pattern += QLatin1Char('\\');
        }
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

XServer::~XServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        // Asked to end first, the server can remove its socket and lock file; it is killed only if
        // it is still there after five seconds.
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool XServer::Available()
{
    return std::ranges::all_of(std::array{"Xvfb", "xdotool", "import"}, [](const char* tool) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
    });
}

bool XServer::Start(QDeadlineTimer deadline)
{
    // Xvfb picks a free display number and tells it through an inherited pipe, which also
    // says when it is ready: no guessing at numbers another server may take meanwhile.
    std::array<int, 2> fds{-1, -1};
    // Both ends start out closed on exec. The flag is then cleared on the write end alone, so that
    // Xvfb inherits it under the very number passed to -displayfd.
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe");
        return false;
    }
    Descriptor readEnd(fds[0]);
    Descriptor writeEnd(fds[1]);
    ::fcntl(writeEnd.Get(), F_SETFD, 0);

    const QString screen
        = QStringLiteral("%1x%2x24").arg(kScreenSize.width()).arg(kScreenSize.height());
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    EndWithTheTests(m_server);
    // With -noreset the server keeps its state when its last client leaves, which can happen
    // between two runs of a tool.
    m_server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QString::number(writeEnd.Get()), QStringLiteral("-noreset"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
            QStringLiteral("0"), screen});
    const bool started = m_server.waitForStarted(Remaining(deadline));
    // The parent's copy must go before reading: while it is open, an Xvfb that dies would not
    // bring the end of the pipe, and the read would wait out the whole deadline.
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
    // The number "99" stands for the socket X99 and becomes the display ":99".
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number)) {
        m_error = QStringLiteral("Xvfb has no socket for display ") + number;
        return false;
    }
    m_display = QLatin1Char(':') + number;
    return true;
}

QProcessEnvironment XServer::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // The program picks its platform itself, as it does on a desktop.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A Wayland display left in the environment could draw a Qt program to the desktop's own
    // session instead of this server.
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
    // False also when the program could not be started. The result then keeps finished false and
    // exitCode -1, and a tool still running is killed before its QProcess goes.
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
    // A nonzero exit still counts as finished; Succeeded tells the two apart.
    result.finished = true;
    result.exitCode = tool.exitCode();
    if (result.exitCode != 0) {
        result.errors = command + QStringLiteral(" failed: ") + result.errors;
    }
    return result;
}

std::optional<WindowId> XServer::WaitForWindow(
    const QString& caption, QDeadlineTimer deadline) const
{
    const QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--name"), ExactPattern(caption)};
    for (;;) {
        // The result is not checked: a search that found nothing leaves an empty line, which is no
        // number and is passed over until the next round.
        const ToolResult found = Run(QStringLiteral("xdotool"), arguments, deadline);
        // xdotool matches without regard to case: the caption must be the very text.
        for (const QByteArray& line : found.output.split('\n')) {
            bool isNumber = false;
            const WindowId window = line.trimmed().toULongLong(&isNumber);
            if (isNumber && WindowName(window) == caption) {
                return window;
            }
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("no window with the caption \"%1\"").arg(caption);
            return std::nullopt;
        }
        QThread::msleep(kPollIntervalMs);
    }
}

QString XServer::WindowName(WindowId window) const
{
    const ToolResult name = Run(QStringLiteral("xdotool"),
        {QStringLiteral("getwindowname"), QString::number(window)}, StepDeadline());
    // xdotool ends the name with a line break, which is cut off so that the caption can be
    // compared exactly. A failed call gives an empty name.
    return name.Succeeded() ? QString::fromUtf8(name.output).chopped(1) : QString();
}

QRect XServer::WindowGeometry(WindowId window) const
{
    const ToolResult shell = Run(QStringLiteral("xdotool"),
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)},
        StepDeadline());
    if (!shell.Succeeded()) {
        m_error = shell.errors;
        return {};
    }
    // Lines of NAME=value.
    std::map<QByteArray, int> values;
    // "WIDTH=470" is stored as 470 under WIDTH. Lines without a name before the equals sign are
    // skipped, and a name that never came reads as 0 below.
    for (const QByteArray& line : shell.output.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            values[line.left(equals)] = line.mid(equals + 1).toInt();
        }
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

bool XServer::Focus(WindowId window) const
{
    const ToolResult focus = Run(QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)},
        StepDeadline());
    // Overwritten on success too, so Error() after Focus or Press speaks of that call and not of
    // an earlier one.
    m_error = focus.errors;
    return focus.Succeeded();
}

bool XServer::Press(const QString& keys) const
{
    const ToolResult press
        = Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, StepDeadline());
    m_error = press.errors;
    return press.Succeeded();
}

QImage XServer::Screenshot() const
{
    const ToolResult shot = Run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
            QStringLiteral("png:-")},
        StepDeadline());
    if (!shot.Succeeded()) {
        m_error = shot.errors;
        return {};
    }
    QImage image = QImage::fromData(shot.output, "PNG");
    if (image.isNull()) {
        m_error = QStringLiteral("import gave no picture");
        return {};
    }
    // One pixel format whatever import wrote, so that pictures can be compared with others
    // converted to it.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace e2e
