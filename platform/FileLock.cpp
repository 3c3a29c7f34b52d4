#include "platform/FileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Another holder keeps the lock for the few milliseconds a kilobyte's write takes.
constexpr std::chrono::milliseconds kPollInterval{5};

// 0 for a regular file; otherwise the errno that says why it is no lock file: a symlink
// (ELOOP, as O_NOFOLLOW says it), a folder (EISDIR), and anything else, a pipe or a device
// (ENXIO, as opening a socket says it).
int NotALockFile(mode_t mode)
{
    if (S_ISREG(mode)) {
        return 0;
    }
    if (S_ISLNK(mode)) {
        return ELOOP;
    }
    return S_ISDIR(mode) ? EISDIR : ENXIO;
}

} // namespace

std::optional<FileLock> FileLock::Take(
    const std::string& path, std::chrono::milliseconds wait, int& error)
{
    // What is there by that name is looked at before it is opened, since opening some
    // devices has effects of its own.
    struct stat info { };
    if (::lstat(path.c_str(), &info) == 0) {
        if (const int code = NotALockFile(info.st_mode); code != 0) {
            error = code;
            return std::nullopt;
        }
    } else if (errno != ENOENT) {
        error = errno;
        return std::nullopt;
    }
    // Read-only is enough to lock, and lets the lock be taken where the file exists already
    // on a folder that takes no writes. Never waits: a pipe put there after the look cannot
    // hold the program in open(), and is refused once it is open.
    UniqueFd file(::open(
        path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    if (!file.IsOpen()) {
        error = errno;
        return std::nullopt;
    }
    if (::fstat(file.get(), &info) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (const int code = NotALockFile(info.st_mode); code != 0) {
        error = code;
        return std::nullopt;
    }
    const int fd = file.get();
    FileLock lock(std::move(file));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return lock;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            error = errno;
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = ETIMEDOUT;
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace platform
