#include "platform/qt/Launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/OwnVariables.h"

namespace platform {

namespace {

// How often a started program is looked at: soon at first, as an opener that fails does so
// at once, then seldom, as an editor may stay open for hours.
constexpr int kFirstLookMs = 50;
constexpr int kLongestLookMs = 2000;

// Starts a program with these arguments, its signals as a program expects them; the
// process id, or -1.
pid_t Spawn(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments) {
        words.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    // The game ignores SIGPIPE; the program started must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // Without what the game set for itself: the program gets the user's environment.
    std::vector<std::string> variables = EnvironmentForPrograms();
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

// Looks at a started program until it ends, less and less often; tells `failed` if it
// ended with a failure. Left behind when the game ends first: the program runs on.
void WatchUntilItEnds(pid_t pid, QObject* context, std::function<void()> failed, int waitMs)
{
    QTimer::singleShot(waitMs, context, [pid, context, failed = std::move(failed), waitMs] {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0) {
            WatchUntilItEnds(pid, context, failed, std::min(waitMs * 2, kLongestLookMs));
            return;
        }
        const bool succeeded = ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded && failed) {
            failed();
        }
    });
}

} // namespace

QString FindDocument(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

bool OpenTextDocument(const QString& path, QObject* context, std::function<void()> failed)
{
    const QString chosen = qEnvironmentVariable("ZAPTILE3_EDITOR");
    const QString program
        = QStandardPaths::findExecutable(chosen.isEmpty() ? QStringLiteral("xdg-open") : chosen);
    if (program.isEmpty()) {
        return false;
    }
    // The path is absolute, so no program can take it for an option.
    const QString argument
        = chosen.isEmpty() ? QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) : path;
    const pid_t pid = Spawn(program, {argument});
    if (pid < 0) {
        return false;
    }
    WatchUntilItEnds(pid, context, std::move(failed), kFirstLookMs);
    return true;
}

} // namespace platform
