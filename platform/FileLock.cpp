#include "platform/FileLock.h"

#include <cerrno>
#include <thread>
#include <utility>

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
    const int fd
        = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    FileLock lock(fd);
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

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    // Closing the only descriptor of the open file releases the lock.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

} // namespace platform
