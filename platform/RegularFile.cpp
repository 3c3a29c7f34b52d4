#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#endif

namespace platform {

namespace {

std::string TooLarge(std::uintmax_t maxSize)
{
    return "larger than " + std::to_string(maxSize) + " bytes";
}

} // namespace

#if defined(__unix__) || defined(__APPLE__)

namespace {

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Empty for a regular file; why not otherwise. Fills in its size.
std::string Regular(const Descriptor& file, std::uintmax_t& size)
{
    if (file.fd() < 0) {
        return std::strerror(errno);
    }
    struct stat info { };
    if (::fstat(file.fd(), &info) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file";
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    return {};
}

} // namespace

std::string CheckRegularFile(const std::string& path)
{
    const Descriptor file(path);
    std::uintmax_t size = 0;
    return Regular(file, size);
}

std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    const Descriptor file(path);
    std::uintmax_t size = 0;
    error = Regular(file, size);
    if (!error.empty()) {
        return std::nullopt;
    }
    if (size > maxSize) {
        error = TooLarge(maxSize);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    ssize_t got = 0;
    // The size can change while it is read; the limit holds all the same.
    while ((got = ::read(file.fd(), buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > maxSize) {
            error = TooLarge(maxSize);
            return std::nullopt;
        }
    }
    if (got < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

#else

// Elsewhere there are no pipes to block on: the file's kind is checked by name.
std::string CheckRegularFile(const std::string& path)
{
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code) {
        return code.message();
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::filesystem::is_directory(status) ? "is a directory" : "not a regular file";
    }
    std::ifstream in(path, std::ios::binary);
    return in ? std::string() : std::string(std::strerror(errno));
}

std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    error = CheckRegularFile(path);
    if (!error.empty()) {
        return std::nullopt;
    }
    std::error_code code;
    if (std::filesystem::file_size(path, code) > maxSize && !code) {
        error = TooLarge(maxSize);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return text;
}

#endif

} // namespace platform
