/*
 * Puts data on disk so that a reader of the name finds the old content or the new, not a mixture.
 * WriteFileWhole fills and syncs a temporary file, then moves it onto the name by a rename that
 * either replaces or refuses a taken name. Streams skip all that and are written in place. Errors
 * travel as errno values, 0 for success, so each errno is read before another call can change it.
 */
#include "platform/FileWriter.h"

#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, as any new file
constexpr int kTemporaryNameTries = 64;

// "a/b" gives "a", "b" gives "." and "/b" gives "/", where cutting at the slash would leave an
// empty path.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Without blocking for the kernel's random pool, it falls back on the process id and a stack
// address. That is enough for a name, because O_EXCL and not this number decides whether the name
// is free.
std::uint64_t RandomNumber()
{
    std::uint64_t number = 0;
    if (::getrandom(&number, sizeof number, GRND_NONBLOCK) != sizeof number) {
        number = static_cast<std::uint64_t>(::getpid()) * 2654435761u
            ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&number));
    }
    return number;
}

// A new file beside the target, made by this call and by no one else: never through a
// symlink, and never a name anything already has.
int CreateTemporary(const std::string& target, std::string& made)
{
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    const std::string prefix = FolderOf(target) + "/." + BaseNameOf(target) + ".";
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        char suffix[24];
        // 48 bits make 12 hex digits; with ".tmp" and the terminator that is 17 of the 24 bytes.
        std::snprintf(suffix, sizeof suffix, "%012llx.tmp",
            static_cast<unsigned long long>(RandomNumber() & 0xFFFFFFFFFFFFull));
        made = prefix + suffix;
        const int fd = ::open(made.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kNewFileMode);
        // Only a taken name is worth another try; a missing folder or a refused permission would
        // fail the same way again.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Syncs a folder, so that a name just given in it lasts; file systems that cannot sync a
// folder (EINVAL) keep their names without it.
int SyncFolder(const std::string& folder)
{
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno;
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        return errno;
    }
    return fd.Close();
}

// The fallback links before it unlinks, so the file has at least one name at every moment.
int RenameNoReplace(const std::string& from, const std::string& to)
{
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // A file system that cannot rename without replacing: a hard link fails on a taken name
    // just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

} // namespace

int WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // No progress and no errno: going round again could loop for ever.
        if (written == 0) {
            return EIO;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int WriteFileWhole(const std::string& path, std::string_view data, ExistingName existing)
{
    std::string temporary;
    UniqueFd file(CreateTemporary(path, temporary));
    if (file.get() < 0) {
        return errno;
    }
    int error = WriteAll(file.get(), data);
    if (error == 0 && existing == ExistingName::Replace) {
        // The file replaced keeps its permissions, as a file edited in place would.
        struct stat old { };
        // lstat does not follow a symlink, so one being replaced does not pass on its target's
        // permissions.
        if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::fchmod(file.get(), old.st_mode & 07777);
        }
    }
    // Synced before the rename; otherwise a crash could leave the name on a file whose data never
    // reached the disk.
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    // Closes on failure too, but the first error is the one kept.
    if (const int closed = file.Close(); error == 0) {
        error = closed;
    }
    if (error == 0) {
        if (existing == ExistingName::Replace) {
            error = ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        } else {
            error = RenameNoReplace(temporary, path);
        }
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(FolderOf(path));
}

// Without O_CREAT a missing name is ENOENT. There is no fsync, which a pipe refuses with EINVAL.
int WriteToStream(const std::string& path, std::string_view data)
{
    UniqueFd stream(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (stream.get() < 0) {
        return errno;
    }
    if (const int error = WriteAll(stream.get(), data); error != 0) {
        return error;
    }
    return stream.Close();
}

int RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    const int error = RenameNoReplace(from, to);
    return error != 0 ? error : SyncFolder(FolderOf(to));
}

// Works from the top down by recursion: for "/a/b/c" with only "/a" there, it makes "/a/b" and
// then "/a/b/c".
int MakeFolders(const std::string& path)
{
    if (path.empty()) {
        return ENOENT;
    }
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    const std::string parent = FolderOf(path);
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != path) {
        if (const int error = MakeFolders(parent); error != 0) {
            return error;
        }
    }
    // EEXIST passes, since another process may have made the folder after the stat above.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

} // namespace platform
