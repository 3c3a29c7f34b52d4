#pragma once

// The real program, started from its runtime folder on a test's X server, with a settings
// folder of its own; it is killed when the test is done with it, whatever the outcome.

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace testing_support {
class XServer;
} // namespace testing_support

namespace e2e {

using testing_support::XServer;

class GameProcess {
public:
    // With a data folder given, the program keeps its best scores there instead of in a
    // folder of its own, so that two runs can share them.
    explicit GameProcess(const XServer& server, QString dataHome = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The caption of the window of a new game.
    static QString UntitledCaption();

    // Before Start: the folder it starts in (its runtime folder unless told), and changes
    // to its environment (an empty value removes the variable).
    void SetWorkingDirectory(const QString& folder) { m_workingDirectory = folder; }
    void SetEnvironment(const QString& name, const QString& value) { m_changes[name] = value; }

    bool Start(const QStringList& arguments = {});
    // The program's own data folder (XDG_DATA_HOME), and where its best scores are kept.
    QString DataHome() const;
    QString ScoresFolder() const;
    // Waits for the program to end by itself; false if it still runs at the deadline.
    bool WaitForExit(QDeadlineTimer deadline);

    qint64 ProcessId() const { return m_process.processId(); }
    bool Running() const { return m_process.state() != QProcess::NotRunning; }
    bool Crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    int ExitCode() const { return m_process.exitCode(); }
    QString Error() const { return m_process.errorString(); }
    // What the program wrote; read them once it has ended.
    QString StandardOutput();
    QString StandardError();

private:
    const XServer& m_server;
    QTemporaryDir m_home;
    QString m_dataHome;
    QProcess m_process;
    QString m_workingDirectory;
    std::map<QString, QString> m_changes;
};

} // namespace e2e
