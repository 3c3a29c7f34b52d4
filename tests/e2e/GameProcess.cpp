/*
 * Runs the program as a single QProcess, with an environment layered at Start: the server's, then
 * the private folders, then the test's own changes. The setters therefore take effect only if
 * called before Start. Afterwards the same process object answers for the program's state, exit
 * and output.
 */
#include "GameProcess.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "XServer.h"

namespace e2e {

GameProcess::GameProcess(const XServer& server, QString dataHome)
    : m_server(server), m_dataHome(std::move(dataHome))
{ }

// Ends a running program before the members go, as m_home removes its folder when it is destroyed.
GameProcess::~GameProcess()
{
    if (Running()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString GameProcess::DataHome() const
{
    return m_dataHome.isEmpty() ? m_home.filePath(QStringLiteral("data")) : m_dataHome;
}

QString GameProcess::ScoresFolder() const
{
    return QDir(DataHome()).filePath(QStringLiteral("zaptile3"));
}

QString GameProcess::UntitledCaption() { return QStringLiteral("无标题 - zaptile3"); }

bool GameProcess::Start(const QStringList& arguments)
{
    // Settings and the runtime folder in a folder of the test's own, so that no run sees the
    // recent files of another; the program finds its sounds and help files beside it.
    QProcessEnvironment environment = m_server.Environment();
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    // Applied last, so a test's change wins over the folders set above.
    for (const auto& [name, value] : m_changes) {
        if (value.isEmpty()) {
            environment.remove(name);
        } else {
            environment.insert(name, value);
        }
    }
    m_process.setProcessEnvironment(environment);
    testing_support::EndWithTheTests(m_process);
    m_process.setWorkingDirectory(m_workingDirectory.isEmpty()
            ? QFileInfo(QStringLiteral(ZAPTILE3_PROGRAM)).absolutePath()
            : m_workingDirectory);
    m_process.start(QStringLiteral(ZAPTILE3_PROGRAM), arguments);
    return m_home.isValid() && m_process.waitForStarted(10'000);
}

bool GameProcess::WaitForExit(QDeadlineTimer deadline)
{
    // waitForFinished returns false for a process that is not running, so a program that has
    // already ended is answered here.
    if (!Running()) {
        return true;
    }
    return m_process.waitForFinished(
        static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
}

// Reading empties the buffer: a second call returns only what has arrived since.
QString GameProcess::StandardOutput()
{
    return QString::fromLocal8Bit(m_process.readAllStandardOutput());
}

QString GameProcess::StandardError()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}

} // namespace e2e
