#pragma once

// An exclusive lock that processes take on a file before they read, change and write back
// what it guards, so that no one's change is written over. An advisory lock (flock): it
// holds among the programs that take it, and goes with the process if it dies.

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/UniqueFd.h"

namespace platform {

class FileLock {
public:
    // Takes the lock on the regular file at path, made if it is missing and never through a
    // symlink, waiting for another holder at most `wait`. Nothing, and the errno in `error`,
    // otherwise: ETIMEDOUT when another holder kept it all that time, ELOOP for a symlink,
    // EISDIR for a folder and ENXIO for anything else that is not a regular file (a pipe, a
    // device), each found without waiting.
    static std::optional<FileLock> Take(
        const std::string& path, std::chrono::milliseconds wait, int& error);

private:
    explicit FileLock(UniqueFd fd) : m_fd(std::move(fd)) { }

    // Closing the only descriptor of the open file releases the lock.
    UniqueFd m_fd;
};

} // namespace platform
