#include "platform/FileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// Another holder keeps the lock for the few milliseconds a kilobyte's write takes.
constexpr std::chrono::milliseconds kPollInterval{5};

} // namespace

std::optional<FileLock> FileLock::Take(
    const std::string& path, std::chrono::milliseconds wait, int& error)
{
    // Read-only is enough to lock, and lets the lock be taken where the file exists already
    // on a folder that takes no writes.
    UniqueFd file(
        ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
    if (!file.IsOpen()) {
        error = errno;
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
