#pragma once

// A small file system of the test's own, mounted over a folder and filled up, so that a test
// meets a full disk for real: a tmpfs, which only root may mount. The test skips where it
// cannot be had. Unmounted when it goes, whatever the test's outcome.

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

class SmallDisk {
public:
    static constexpr long kPage = 4096;

    // Mounts a tmpfs of `bytes` over `folder` (which must exist); Mounted() says whether it
    // could be, Error() why not.
    SmallDisk(const std::string& folder, long bytes) : m_folder(folder)
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            m_mounted = true;
        } else {
            m_error = std::strerror(errno);
        }
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Error() const { return m_error; }

    // Fills the disk with a file of its own until it takes no more, then gives back
    // `pagesLeft` pages; false if it did not fill up.
    bool Fill(long pagesLeft = 0) const
    {
        const std::string filler = m_folder + "/.filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        static const char page[kPage] = {};
        off_t size = 0;
        for (;;) {
            const ssize_t written = ::write(fd, page, sizeof page);
            if (written <= 0) {
                break;
            }
            size += written;
        }
        const bool full = errno == ENOSPC;
        const off_t kept = size - (size % kPage) - pagesLeft * kPage;
        const bool truncated = ::ftruncate(fd, kept < 0 ? 0 : kept) == 0;
        ::close(fd);
        return full && truncated;
    }

    // Makes the file system read-only, as a disk mounted so; false if it could not be.
    bool MakeReadOnly() const
    {
        return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
    std::string m_error;
};

} // namespace testing_support
