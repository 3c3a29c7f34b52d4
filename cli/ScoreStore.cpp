/*
 * Keeps a score table and one script file per game in a folder, and carries both over from an
 * older folder. A change begins with Lock, which makes the folder, takes the lock file and
 * finishes the move; the caller holds that lock while it reads, merges and writes. Read without a
 * lock takes one itself only while the old folder exists. The object remembers nothing but the two
 * folder paths, so each call sees the files as they are at that moment.
 */
#include "cli/ScoreStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriter.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"
#include "res/ScoreFileTexts.h"
#include "scores/ScoreCheck.h"

namespace {

namespace files = res::scores::files;

constexpr auto kTableName = "scores.txt";
constexpr auto kLockName = "scores.lock";
constexpr std::string_view kAsidePrefix = "scores.txt.";
constexpr auto kFolderName = "zaptile3";
// The organisation the settings are kept under, which earlier versions kept the table under
// too.
constexpr auto kOldParentName = "Local AppWizard-Generated Applications";
// Ten entries take a kilobyte; a file far larger than that is not a table.
constexpr std::uintmax_t kMaxTableSize = 1024 * 1024;
// A game script of a long run is a few megabytes at most.
constexpr std::uintmax_t kMaxScriptSize = 256 * 1024 * 1024;
// Another program holds the lock for the milliseconds a write takes; a holder that keeps it
// longer is stuck, and the game does not wait for it.
constexpr std::chrono::seconds kLockWait{5};
// Names of one series tried before giving up: game-STAMP.zts, game-STAMP-2.zts, ...
constexpr int kSeriesLength = 1000;

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray Shown(const QString& path) { return QDir::toNativeSeparators(path).toUtf8(); }

QString Message(std::string_view format, const QString& path, int code)
{
    return QString::fromStdString(scores::Format(
        format, Shown(path).constData(), platform::DescribeSystemError(code).c_str()));
}

// lstat looks at the name itself and follows no symlink, so a link that leads nowhere counts as
// existing. Any failure, not just a missing file, answers false.
bool Exists(const QString& path)
{
    struct stat info { };
    return ::lstat(Native(path).c_str(), &info) == 0;
}

// The name `n` of the series that `first` begins: game-1.zts, game-1-2.zts, game-1-3.zts.
std::string InSeries(const std::string& first, int n)
{
    constexpr std::string_view kExtension = ".zts";
    // A name without the extension gains it: "run" with 2 becomes "run-2.zts".
    const bool extended = first.size() > kExtension.size()
        && std::string_view(first).substr(first.size() - kExtension.size()) == kExtension;
    const std::string stem = extended ? first.substr(0, first.size() - kExtension.size()) : first;
    return stem + "-" + std::to_string(n) + std::string(kExtension);
}

// Moves one file to the new folder without replacing anything there: renamed, or on another
// file system copied whole and then removed. A copy already there from a move that stopped
// half-way is taken as moved.
bool MoveOver(const QString& from, const QString& to, QString& error)
{
    // Zero means the rename did it all. EXDEV goes on to the copy, EEXIST to the comparison, and
    // any other code to the message at the end.
    int code = platform::RenameWithoutReplacing(Native(from), Native(to));
    if (code == EXDEV) {
        platform::ReadFailure failure;
        const std::optional<std::string> text
            = platform::ReadRegularFile(Native(from), kMaxScriptSize, failure);
        if (!text) {
            error = QString::fromStdString(scores::Format(files::kCannotMoveOver,
                Shown(from).constData(), Shown(to).constData(),
                scores::DescribeReadFailure(failure, kMaxScriptSize).c_str()));
            return false;
        }
        // With Keep a taken name comes back as EEXIST, which the comparison below settles just as
        // after a plain rename. The original goes only once the copy is written, so a stop between
        // the two leaves two equal files, not none.
        code = platform::WriteFileWhole(Native(to), *text, platform::ExistingName::Keep);
        if (code == 0) {
            ::unlink(Native(from).c_str());
        }
    }
    // Equal bytes on both sides mean that only the removal was left to do. Different bytes, or a
    // side that cannot be read, keep both files and stop the move.
    if (code == EEXIST) {
        platform::ReadFailure failure;
        const auto old = platform::ReadRegularFile(Native(from), kMaxScriptSize, failure);
        const auto moved = platform::ReadRegularFile(Native(to), kMaxScriptSize, failure);
        if (old && moved && *old == *moved) {
            ::unlink(Native(from).c_str());
            return true;
        }
        error = QString::fromStdString(scores::Format(files::kCannotMoveOver,
            Shown(from).constData(), Shown(to).constData(), files::kDifferentCopy.data()));
        return false;
    }
    if (code != 0) {
        error
            = QString::fromStdString(scores::Format(files::kCannotMoveOver, Shown(from).constData(),
                Shown(to).constData(), platform::DescribeSystemError(code).c_str()));
        return false;
    }
    return true;
}

} // namespace

// For a folder other than the default one m_oldFolder stays empty, which switches the move off.
// m_folder is declared first in the class, so it is set before the comparison reads it; the order
// of the two fields must stay.
ScoreStore::ScoreStore(QString folder)
    : m_folder(std::move(folder)),
      m_oldFolder(m_folder == DefaultFolder() ? OldFolder() : QString())
{ }

ScoreStore::ScoreStore(QString folder, QString oldFolder)
    : m_folder(std::move(folder)), m_oldFolder(std::move(oldFolder))
{ }

QString ScoreStore::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QString::fromLatin1(kFolderName));
}

QString ScoreStore::OldFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("%1/%2").arg(
            QString::fromLatin1(kOldParentName), QString::fromLatin1(kFolderName)));
}

QString ScoreStore::TablePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kTableName));
}

QString ScoreStore::LockPath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kLockName));
}

QString ScoreStore::PathOf(const std::string& file) const
{
    return QDir(m_folder).filePath(QString::fromStdString(file));
}

QString ScoreStore::ScriptPath(const std::string& file) const
{
    return IsScriptName(file) ? PathOf(file) : QString();
}

bool ScoreStore::IsScriptName(std::string_view name)
{
    // The prefix ends in a dot: "scores.txt.unreadable-20240102-030405" is refused, while
    // "scores.txt2" gets past that test. MoveAside must go on making names with this prefix, or
    // its copies could be read and deleted as scripts.
    return scores::IsPlainFileName(name) && name != kTableName && name != kLockName
        && name.substr(0, kAsidePrefix.size()) != kAsidePrefix;
}

ScoreStore::Reading ScoreStore::Read() const
{
    // While the old folder exists the table may still be in it, so the lock is taken first, and
    // taking it finishes the move. `held` lasts until the read is done. Without an old folder no
    // lock is needed to read: the table is replaced by a rename, so a reader gets the old one or
    // the new one whole.
    if (!m_oldFolder.isEmpty() && Exists(m_oldFolder)) {
        QString error;
        const std::optional<platform::FileLock> held = Lock(error);
        if (!held) {
            Reading reading;
            // Present but not damaged: the table could not be reached, which is no ground for
            // moving it aside.
            reading.present = true;
            reading.problem = error;
            return reading;
        }
        return ReadTableFile();
    }
    return ReadTableFile();
}

ScoreStore::Reading ScoreStore::Read(const platform::FileLock&) const { return ReadTableFile(); }

ScoreStore::Reading ScoreStore::ReadTableFile() const
{
    using Kind = platform::ReadFailure::Kind;
    Reading reading;
    const std::string path = Native(TablePath());
    platform::ReadFailure failure;
    const std::optional<std::string> data = platform::ReadRegularFile(path, kMaxTableSize, failure);
    if (!data) {
        if (failure.kind == Kind::System && failure.code == ENOENT) {
            // No table, unless a symlink that leads nowhere has its name.
            struct stat info { };
            if (::lstat(path.c_str(), &info) != 0) {
                return reading;
            }
            // Changed from System so that `damaged` below comes out true and the dangling link can
            // be moved aside; as System it would count as out of reach.
            failure.kind = Kind::NotRegular;
        }
        reading.present = true;
        reading.damaged = failure.kind != Kind::System;
        reading.problem
            = QString::fromStdString(scores::DescribeReadFailure(failure, kMaxTableSize));
        return reading;
    }
    reading.present = true;
    scores::ParsedTable parsed = scores::ParseTable(*data);
    if (parsed.error) {
        reading.damaged = true;
        reading.problem = QString::fromStdString(parsed.error->line > 0
                ? scores::Format(files::kAtLine, parsed.error->line, parsed.error->message.c_str())
                : parsed.error->message);
        return reading;
    }
    reading.table = std::move(parsed.table);
    return reading;
}

bool ScoreStore::MakeFolder(QString& error) const
{
    if (const int code = platform::MakeFolders(Native(m_folder)); code != 0) {
        error = Message(files::kCannotMakeFolder, m_folder, code);
        return false;
    }
    return true;
}

std::optional<platform::FileLock> ScoreStore::Lock(QString& error) const
{
    if (!MakeFolder(error)) {
        return std::nullopt;
    }
    int code = 0;
    std::optional<platform::FileLock> lock = platform::FileLock::Take(
        Native(LockPath()), std::chrono::duration_cast<std::chrono::milliseconds>(kLockWait), code);
    if (!lock) {
        error = code == ETIMEDOUT ? QString::fromStdString(scores::Format(files::kLockBusy,
                    Shown(LockPath()).constData(), static_cast<int>(kLockWait.count())))
                                  : Message(files::kCannotLock, LockPath(), code);
        return std::nullopt;
    }
    // The move runs under the lock, so two programs starting together do not both carry files
    // over. If it fails, the caller gets no lock, and so begins no change while the older scores
    // are still in the other folder.
    if (!FinishMove(error)) {
        return std::nullopt;
    }
    return lock;
}

bool ScoreStore::FinishMove(QString& error) const
{
    // The table is carried last, so one in the new folder marks the move as done; whatever is
    // still in the old folder then stays there.
    if (m_oldFolder.isEmpty() || !Exists(m_oldFolder) || Exists(TablePath())) {
        // Nothing to move, or the table is here already and is never written over.
        return true;
    }
    const QDir old(m_oldFolder);
    const QString oldTable = old.filePath(QString::fromLatin1(kTableName));
    // The scripts (and any copies moved aside) first, the table last: a move that stops
    // half-way leaves a table that still names every script, and the next start goes on.
    const QFileInfoList entries = old.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // Symlinks and names with a leading dot stay behind, and keep the old folder from being
        // removed, since rmdir takes only an empty one. The table waits for its turn after the
        // loop.
        if (entry.isSymLink() || name.startsWith(QLatin1Char('.'))
            || name == QLatin1String(kTableName) || name == QLatin1String(kLockName)) {
            continue;
        }
        if (!MoveOver(entry.filePath(), QDir(m_folder).filePath(name), error)) {
            return false;
        }
    }
    if (Exists(oldTable) && !MoveOver(oldTable, TablePath(), error)) {
        return false;
    }
    QFile::remove(old.filePath(QString::fromLatin1(kLockName)));
    // Gone when empty, with the folder above it: neither holds anything of the game's now.
    if (QDir().rmdir(m_oldFolder)) {
        QDir().rmdir(QFileInfo(m_oldFolder).absolutePath());
    }
    return true;
}

std::optional<QString> ScoreStore::MoveAside(QString& error) const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString first = TablePath() + QStringLiteral(".unreadable-") + stamp;
    QString target = first;
    // The rename replaces nothing, so a copy set aside in the same second is kept and the next
    // name tried: one ending in -030405, then -030405-2. A code other than EEXIST ends the loop at
    // once.
    for (int n = 2; n < kSeriesLength; ++n) {
        const int code = platform::RenameWithoutReplacing(Native(TablePath()), Native(target));
        if (code == 0) {
            return target;
        }
        if (code != EEXIST) {
            error = QString::fromStdString(
                scores::Format(files::kCannotMoveAside, Shown(TablePath()).constData(),
                    Shown(target).constData(), platform::DescribeSystemError(code).c_str()));
            return std::nullopt;
        }
        target = QStringLiteral("%1-%2").arg(first).arg(n);
    }
    error = Message(files::kCannotWrite, target, EEXIST);
    return std::nullopt;
}

// The stamp is in UTC, so a local clock set back for winter repeats no names. A `when` of 0 gives
// game-19700101-000000.zts, or game-19700101-000000-2.zts if that is taken. The name is a proposal
// and nothing is created; CreateScript copes if it is taken by the time of writing.
std::string ScoreStore::NewScriptName(std::int64_t when) const
{
    const QString stamp
        = QDateTime::fromSecsSinceEpoch(when, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const std::string first = QStringLiteral("game-%1.zts").arg(stamp).toStdString();
    std::string name = first;
    // Anything that has the name, a symlink that leads nowhere included, keeps it.
    for (int n = 2; Exists(PathOf(name)) && n < kSeriesLength; ++n) {
        name = InSeries(first, n);
    }
    return name;
}

std::optional<std::string> ScoreStore::CreateScript(
    const std::string& file, const std::string& text, QString& error) const
{
    if (!IsScriptName(file)) {
        error = QString::fromStdString(scores::Format(files::kNotAScriptName, file.c_str()));
        return std::nullopt;
    }
    if (!MakeFolder(error)) {
        return std::nullopt;
    }
    std::string name = file;
    // The write itself reports a taken name, so no earlier test has to be relied on. Each further
    // name is built from `file`, not from the last one tried: game-1-2.zts is followed by
    // game-1-3.zts. The caller must record the name returned, which may differ from `file`.
    for (int n = 2; n <= kSeriesLength; ++n) {
        const int code
            = platform::WriteFileWhole(Native(PathOf(name)), text, platform::ExistingName::Keep);
        if (code == 0) {
            return name;
        }
        if (code != EEXIST) {
            error = Message(files::kCannotWrite, PathOf(name), code);
            return std::nullopt;
        }
        name = InSeries(file, n);
    }
    error = Message(files::kCannotWrite, PathOf(file), EEXIST);
    return std::nullopt;
}

// Takes no lock and does not look at the table it replaces. A caller that read the table before
// taking the lock would drop entries another program added since.
bool ScoreStore::WriteTable(const scores::ScoreTable& table, QString& error) const
{
    if (!MakeFolder(error)) {
        return false;
    }
    const int code = platform::WriteFileWhole(Native(TablePath()), scores::FormatTable(table));
    if (code != 0) {
        error = Message(files::kCannotWrite, TablePath(), code);
        return false;
    }
    return true;
}

void ScoreStore::RemoveScript(const std::string& file) const
{
    if (IsScriptName(file)) {
        ::unlink(Native(PathOf(file)).c_str());
    }
}
