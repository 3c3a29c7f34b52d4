/*
 * Runs the built program as a child process for the command-line tests and hands back its exit
 * code and what it printed. The path helpers and the runner share one folder layout: a test can
 * fill the scores folder first, and the run then finds it through XDG_DATA_HOME. Each run starts
 * from the caller's environment with the display and locale variables taken out, and blocks until
 * the child ends or the deadline passes.
 */
#include "HeadlessProgram.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace cli {

namespace {

// The demo game takes a fraction of a second; this only ends a run that hangs.
constexpr int kRunTimeoutMs = 30'000;

} // namespace

QString ProgramFolder() { return QStringLiteral(ZAPTILE3_FOLDER); }

QString DataHome(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral(".local/share"));
}

// For a working folder /tmp/x this gives /tmp/x/.local/share/zaptile3.
QString ScoresFolder(const QString& workingFolder)
{
    return QDir(DataHome(workingFolder)).filePath(QStringLiteral("zaptile3"));
}

QString DemoScript() { return QDir(ProgramFolder()).filePath(QStringLiteral("demo.zts")); }

ProgramRun RunHeadless(const QStringList& arguments, const QString& workingFolder,
    const QString& standardOutputFile, std::optional<std::uint64_t> dataLimit,
    std::vector<int> closed, const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE would outrank LANG, so a leftover from the caller's shell
    // would override the language asked for.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
             "LC_MESSAGES", "LANG"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (!locale.isEmpty()) {
        environment.insert(QStringLiteral("LANG"), locale);
    }
    // The working folder is private (mode 0700), as Qt wants its runtime folder to be; the
    // settings go there too, so that no run sees another's.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), workingFolder);
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), QDir(workingFolder).filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome(workingFolder));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    if (!standardOutputFile.isEmpty()) {
        process.setStandardOutputFile(standardOutputFile, QIODevice::Append);
    }
    if (dataLimit || !closed.empty()) {
        // Runs in the child after its standard channels are set up and before the program starts,
        // so the limit and the closed descriptors never touch the test process.
        process.setChildProcessModifier([dataLimit, closed] {
            if (dataLimit) {
                const auto limit = static_cast<rlim_t>(*dataLimit);
                // Soft and hard limit are equal, so an unprivileged program cannot raise its own.
                const struct rlimit data {
                    limit, limit
                };
                ::setrlimit(RLIMIT_DATA, &data);
            }
            for (const int fd : closed) {
                ::close(fd);
            }
        });
    }
    process.start(QDir(ProgramFolder()).filePath(QStringLiteral(ZAPTILE3_PROGRAM_NAME)), arguments);
    ProgramRun run;
    // Also false when the program could not start; finished then stays false and exitCode -1.
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else {
        run.finished = process.exitStatus() == QProcess::NormalExit;
        run.exitCode = process.exitCode();
    }
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace cli
