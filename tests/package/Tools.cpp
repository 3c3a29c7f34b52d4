/*
 * Locates the installed tree and the package through paths compiled in as macros, and runs
 * command-line programs to completion for the tests. RunTool blocks until the program ends or its
 * time is up, then fills a CommandResult. Describe turns that result into the text of a failure
 * message.
 */
#include "Tools.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace packagetest {

QString InstallRoot() { return QStringLiteral(ZAPTILE_INSTALL_ROOT); }

QString Installed(const QString& path) { return QDir(InstallRoot()).filePath(path); }

QString InstalledProgram() { return Installed(QStringLiteral("usr/games/zaptile3")); }

QString InstalledDataFolder() { return Installed(QStringLiteral("usr/share/zaptile3")); }

QString DebianPackage()
{
    const QDir folder(QStringLiteral(ZAPTILE_PACKAGE_BUILD));
    const QStringList packages = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return packages.size() == 1 ? folder.filePath(packages.first()) : QString();
}

bool OnPath(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

std::string CommandResult::Describe() const
{
    QString text = command;
    // The status is given only for a normal end: "ls -l" exiting with 2 reads "ls -l ended with
    // status 2".
    text += finished ? QStringLiteral(" ended with status %1").arg(exitCode)
                     : QStringLiteral(" did not run to its end");
    if (!output.isEmpty()) {
        text += QStringLiteral("\n--- output:\n") + QString::fromUtf8(output);
    }
    if (!errors.isEmpty()) {
        text += QStringLiteral("\n--- errors:\n") + QString::fromUtf8(errors);
    }
    return text.toStdString();
}

CommandResult RunTool(const QString& program, const QStringList& arguments,
    std::chrono::seconds timeout, const QProcessEnvironment& environment,
    const QString& workingDirectory)
{
    CommandResult result;
    result.command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    process.start(program, arguments);
    const bool ended = process.waitForFinished(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()));
    // Also reached when the program never started. After a timeout, the second wait collects the
    // killed process and its last output; `ended` stays false, so it cannot count as finished.
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    // A crash also ends the wait with true, so the exit status must be checked too.
    result.finished = ended && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    // A program that never ran wrote nothing, so Qt's reason stands in for its errors.
    if (process.error() == QProcess::FailedToStart) {
        result.errors += process.errorString().toUtf8();
    }
    return result;
}

} // namespace packagetest
