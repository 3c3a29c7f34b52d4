/*
 * Runs openbox as a child process on a test's X server. Start gives it the server's environment
 * with its config and cache folders moved to the temporary folder, then asks through wmctrl until
 * an answer comes, openbox exits or the deadline passes. The destructor kills what still runs and
 * waits for it, while the folder it uses still exists.
 */
#include "WindowManager.h"

#include "QtWaitUntil.h"

namespace e2e {

WindowManager::~WindowManager()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool WindowManager::Available()
{
    return testing_support::XServer::Available({"openbox", "wmctrl", "xprop"});
}

bool WindowManager::Start(QDeadlineTimer deadline)
{
    QProcessEnvironment environment = m_server.Environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    testing_support::EndWithTheTests(m_process);
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_home.isValid() || !m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("openbox did not start: ") + m_process.errorString();
        return false;
    }
    // wmctrl -m answers once a window manager has announced itself on the screen.
    bool announced = false;
    testing_support::WaitUntil(
        [&] {
            announced = m_server.Run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}, deadline)
                            .Succeeded();
            // An openbox that has exited ends the wait early; announced stays false, so its
            // printed output becomes the error.
            return announced || m_process.state() == QProcess::NotRunning;
        },
        deadline);
    if (!announced) {
        m_error = QStringLiteral("openbox did not take the screen: ")
            + QString::fromLocal8Bit(m_process.readAll());
    }
    return announced;
}

} // namespace e2e
