#pragma once

// An open file descriptor that is closed once, when it goes or when told. POSIX.

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace platform {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) { }
    ~UniqueFd()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) { }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            UniqueFd gone(std::exchange(m_fd, other.Release()));
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes it now: 0, or the errno of a close that failed, which may be the first sign of
    // a write the disk did not take. Linux lets go of the descriptor even then; it is never
    // closed twice.
    int Close()
    {
        const int fd = Release();
        return fd < 0 || ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

} // namespace platform
