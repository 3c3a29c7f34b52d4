#include "scores/Store.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriter.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"
#include "platform/Translate.h"
#include "res/ScoreFileTexts.h"
#include "scores/Calendar.h"
#include "scores/ScoreCheck.h"

namespace scores {

namespace {

namespace files = res::scores::files;
namespace fs = std::filesystem;

constexpr std::string_view kTableName = "scores.txt";
constexpr std::string_view kLockName = "scores.lock";
constexpr std::string_view kAsidePrefix = "scores.txt.";
constexpr std::string_view kFolderName = "zaptile3";
// The organisation the settings are kept under, which earlier versions kept the table under
// too.
constexpr std::string_view kOldParentName = "Local AppWizard-Generated Applications";
// Ten entries take a kilobyte; a file far larger than that is not a table.
constexpr std::uintmax_t kMaxTableSize = 1024 * 1024;
// A game script of a long run is a few megabytes at most.
constexpr std::uintmax_t kMaxScriptSize = 256 * 1024 * 1024;
// Another program holds the lock for the milliseconds a write takes; a holder that keeps it
// longer is stuck, and the game does not wait for it.
constexpr std::chrono::seconds kLockWait{5};
// Names of one series tried before giving up: game-STAMP.zts, game-STAMP-2.zts, ...
constexpr int kSeriesLength = 1000;

Failure Problem(std::string_view format, const fs::path& path, int code)
{
    return {Format(format, path.c_str(), platform::DescribeSystemError(code).c_str())};
}

bool Exists(const fs::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

// The data folders of the user, as the XDG base directories have them: $XDG_DATA_HOME when
// it is an absolute path, else ~/.local/share.
fs::path DataHome()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return data;
    }
    const char* home = std::getenv("HOME");
    const fs::path folder
        = home != nullptr && home[0] != '\0' ? fs::path(home).lexically_normal() : fs::path("/");
    return folder / ".local" / "share";
}

// Moves one file to the new folder without replacing anything there: renamed, or on another
// file system copied whole and then removed. A copy already there from a move that stopped
// half-way is taken as moved.
Result<void> MoveOver(const fs::path& from, const fs::path& to)
{
    int code = platform::RenameWithoutReplacing(from, to);
    if (code == EXDEV) {
        platform::ReadFailure failure;
        const std::optional<std::string> text
            = platform::ReadRegularFile(from, kMaxScriptSize, failure);
        if (!text) {
            return Failure{Format(files::kCannotMoveOver, from.c_str(), to.c_str(),
                scores::DescribeReadFailure(failure, kMaxScriptSize).c_str())};
        }
        code = platform::WriteFileWhole(to, *text, platform::ExistingName::Keep);
        if (code == 0) {
            ::unlink(from.c_str());
        }
    }
    if (code == EEXIST) {
        platform::ReadFailure failure;
        const auto old = platform::ReadRegularFile(from, kMaxScriptSize, failure);
        const auto moved = platform::ReadRegularFile(to, kMaxScriptSize, failure);
        if (old && moved && *old == *moved) {
            ::unlink(from.c_str());
            return {};
        }
        return Failure{Format(files::kCannotMoveOver, from.c_str(), to.c_str(),
            std::string(platform::Tr(files::kDifferentCopy)).c_str())};
    }
    if (code != 0) {
        return Failure{Format(files::kCannotMoveOver, from.c_str(), to.c_str(),
            platform::DescribeSystemError(code).c_str())};
    }
    return {};
}

} // namespace

std::string InSeries(const std::string& first, int n)
{
    constexpr std::string_view kExtension = ".zts";
    const bool extended = first.size() > kExtension.size()
        && std::string_view(first).substr(first.size() - kExtension.size()) == kExtension;
    const std::string stem = extended ? first.substr(0, first.size() - kExtension.size()) : first;
    return stem + "-" + std::to_string(n) + std::string(kExtension);
}

Store::Store(Path folder)
    : m_folder(std::move(folder)), m_oldFolder(m_folder == DefaultFolder() ? OldFolder() : Path())
{ }

Store::Store(Path folder, Path oldFolder)
    : m_folder(std::move(folder)), m_oldFolder(std::move(oldFolder))
{ }

Store::Path Store::DefaultFolder() { return DataHome() / kFolderName; }

Store::Path Store::OldFolder() { return DataHome() / kOldParentName / kFolderName; }

Store::Path Store::TablePath() const { return PathOf(kTableName); }

Store::Path Store::LockPath() const { return PathOf(kLockName); }

std::optional<Store::Path> Store::ScriptPath(std::string_view file) const
{
    if (!IsScriptName(file)) {
        return std::nullopt;
    }
    return PathOf(file);
}

bool Store::IsScriptName(std::string_view name)
{
    return IsPlainFileName(name) && name != kTableName && name != kLockName
        && name.substr(0, kAsidePrefix.size()) != kAsidePrefix;
}

Store::Reading Store::Read() const
{
    if (!m_oldFolder.empty() && Exists(m_oldFolder)) {
        Result<platform::FileLock> held = Lock();
        if (!held) {
            Reading reading;
            reading.present = true;
            reading.problem = held.Why();
            return reading;
        }
        return ReadTableFile();
    }
    return ReadTableFile();
}

Store::Reading Store::Read(const platform::FileLock&) const { return ReadTableFile(); }

Store::Reading Store::ReadTableFile() const
{
    using Kind = platform::ReadFailure::Kind;
    Reading reading;
    const Path path = TablePath();
    platform::ReadFailure failure;
    const std::optional<std::string> data = platform::ReadRegularFile(path, kMaxTableSize, failure);
    if (!data) {
        if (failure.kind == Kind::System && failure.code == ENOENT) {
            // No table, unless a symlink that leads nowhere has its name.
            if (!Exists(path)) {
                return reading;
            }
            failure.kind = Kind::NotRegular;
        }
        reading.present = true;
        reading.damaged = failure.kind != Kind::System;
        reading.problem = scores::DescribeReadFailure(failure, kMaxTableSize);
        return reading;
    }
    reading.present = true;
    ParsedTable parsed = ParseTable(*data);
    if (parsed.error) {
        reading.damaged = true;
        reading.problem = parsed.error->line > 0
            ? Format(files::kAtLine, parsed.error->line, parsed.error->message.c_str())
            : parsed.error->message;
        return reading;
    }
    reading.table = std::move(parsed.table);
    return reading;
}

Result<void> Store::MakeFolder() const
{
    if (const int code = platform::MakeFolders(m_folder); code != 0) {
        return Problem(files::kCannotMakeFolder, m_folder, code);
    }
    return {};
}

Result<platform::FileLock> Store::Lock() const
{
    if (Result<void> made = MakeFolder(); !made) {
        return Failure{made.Why()};
    }
    int code = 0;
    std::optional<platform::FileLock> lock = platform::FileLock::Take(
        LockPath(), std::chrono::duration_cast<std::chrono::milliseconds>(kLockWait), code);
    if (!lock) {
        if (code == ETIMEDOUT) {
            return Failure{
                Format(files::kLockBusy, LockPath().c_str(), static_cast<int>(kLockWait.count()))};
        }
        return Problem(files::kCannotLock, LockPath(), code);
    }
    if (Result<void> moved = FinishMove(); !moved) {
        return Failure{moved.Why()};
    }
    return std::move(*lock);
}

Result<void> Store::FinishMove() const
{
    if (m_oldFolder.empty() || !Exists(m_oldFolder) || Exists(TablePath())) {
        // Nothing to move, or the table is here already and is never written over.
        return {};
    }
    // The scripts (and any copies moved aside) first, the table last: a move that stops
    // half-way leaves a table that still names every script, and the next start goes on.
    // Symlinks, folders and hidden files are none of the game's.
    std::error_code error;
    for (fs::directory_iterator entry(m_oldFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const fs::file_status status = entry->symlink_status();
        if (fs::is_symlink(status) || fs::is_directory(status) || name.starts_with('.')
            || name == kTableName || name == kLockName) {
            continue;
        }
        if (Result<void> moved = MoveOver(entry->path(), PathOf(name)); !moved) {
            return moved;
        }
    }
    if (error) {
        return Problem(files::kCannotRead, m_oldFolder, error.value());
    }
    const Path oldTable = m_oldFolder / kTableName;
    if (Exists(oldTable)) {
        if (Result<void> moved = MoveOver(oldTable, TablePath()); !moved) {
            return moved;
        }
    }
    ::unlink((m_oldFolder / kLockName).c_str());
    // Gone when empty, with the folder above it: neither holds anything of the game's now.
    const Path old = m_oldFolder.has_filename() ? m_oldFolder : m_oldFolder.parent_path();
    if (::rmdir(old.c_str()) == 0) {
        ::rmdir(old.parent_path().c_str());
    }
    return {};
}

Result<Store::Path> Store::MoveAside() const
{
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::string first = TablePath().string() + ".unreadable-" + CompactStamp(LocalTime(now));
    Path target = first;
    for (int n = 2; n < kSeriesLength; ++n) {
        const int code = platform::RenameWithoutReplacing(TablePath(), target);
        if (code == 0) {
            return target;
        }
        if (code != EEXIST) {
            return Failure{Format(files::kCannotMoveAside, TablePath().c_str(), target.c_str(),
                platform::DescribeSystemError(code).c_str())};
        }
        target = first + "-" + std::to_string(n);
    }
    return Problem(files::kCannotWrite, target, EEXIST);
}

std::string Store::NewScriptName(std::int64_t when) const
{
    const std::string first = "game-" + CompactStamp(UtcTime(when)) + ".zts";
    std::string name = first;
    // Anything that has the name, a symlink that leads nowhere included, keeps it.
    for (int n = 2; Exists(PathOf(name)) && n < kSeriesLength; ++n) {
        name = InSeries(first, n);
    }
    return name;
}

Result<std::string> Store::CreateScript(const std::string& file, std::string_view text) const
{
    if (!IsScriptName(file)) {
        return Failure{Format(files::kNotAScriptName, file.c_str())};
    }
    if (Result<void> made = MakeFolder(); !made) {
        return Failure{made.Why()};
    }
    std::string name = file;
    for (int n = 2; n <= kSeriesLength; ++n) {
        const int code = platform::WriteFileWhole(PathOf(name), text, platform::ExistingName::Keep);
        if (code == 0) {
            return name;
        }
        if (code != EEXIST) {
            return Problem(files::kCannotWrite, PathOf(name), code);
        }
        name = InSeries(file, n);
    }
    return Problem(files::kCannotWrite, PathOf(file), EEXIST);
}

Result<void> Store::WriteTable(const ScoreTable& table) const
{
    if (Result<void> made = MakeFolder(); !made) {
        return made;
    }
    if (const int code = platform::WriteFileWhole(TablePath(), FormatTable(table)); code != 0) {
        return Problem(files::kCannotWrite, TablePath(), code);
    }
    return {};
}

void Store::RemoveScript(const std::string& file) const
{
    if (IsScriptName(file)) {
        ::unlink(PathOf(file).c_str());
    }
}

} // namespace scores
