#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <chrono>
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

constexpr const char* kChanged = "changed while it was being opened";

} // namespace

#if defined(__unix__) || defined(__APPLE__)

namespace {

using Kind = ReadFailure::Kind;

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    // Never waits (a FIFO swapped in behind the name cannot block) and never takes a
    // terminal as the program's own.
    explicit Descriptor(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    { }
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

FileStamp StampOf(const struct stat& info)
{
#if defined(__APPLE__)
    const struct timespec& modified = info.st_mtimespec;
#else
    const struct timespec& modified = info.st_mtim;
#endif
    return {static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
        static_cast<std::uintmax_t>(info.st_size),
        static_cast<std::int64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

ReadFailure SystemFailure() { return {Kind::System, errno}; }

// None for a regular file; why not otherwise.
ReadFailure KindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    return {S_ISDIR(info.st_mode) ? Kind::Directory : Kind::NotRegular, 0};
}

// The stamp of a regular file, by name; nothing, and why not, otherwise.
std::optional<FileStamp> Look(const std::string& path, ReadFailure& failure)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        failure = SystemFailure();
        return std::nullopt;
    }
    failure = KindOf(info);
    return failure.kind == Kind::None ? std::optional(StampOf(info)) : std::nullopt;
}

// The regular file that `file` opened, its stamp; nothing, and why not, otherwise.
std::optional<FileStamp> Opened(const Descriptor& file, ReadFailure& failure)
{
    if (file.fd() < 0) {
        failure = SystemFailure();
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(file.fd(), &info) != 0) {
        failure = SystemFailure();
        return std::nullopt;
    }
    failure = KindOf(info);
    return failure.kind == Kind::None ? std::optional(StampOf(info)) : std::nullopt;
}

std::string Describe(const ReadFailure& failure, std::uintmax_t maxSize)
{
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::System:
        return std::strerror(failure.code);
    case Kind::Directory:
        return "is a directory";
    case Kind::NotRegular:
        return "not a regular file";
    case Kind::TooLarge:
        return TooLarge(maxSize);
    case Kind::Changed:
        return kChanged;
    }
    return {};
}

std::optional<FileStamp> LookWithin(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    std::optional<FileStamp> stamp = Look(path, failure);
    if (stamp && stamp->size > maxSize) {
        failure = {Kind::TooLarge, 0};
        return std::nullopt;
    }
    return stamp;
}

std::optional<std::string> ReadWithin(const std::string& path, std::uintmax_t maxSize,
    ReadFailure& failure, const std::optional<FileStamp>& expected)
{
    if (!LookWithin(path, maxSize, failure)) {
        return std::nullopt;
    }
    const Descriptor file(path);
    const std::optional<FileStamp> stamp = Opened(file, failure);
    if (!stamp) {
        return std::nullopt;
    }
    if (expected && *stamp != *expected) {
        failure = {Kind::Changed, 0};
        return std::nullopt;
    }
    if (stamp->size > maxSize) {
        failure = {Kind::TooLarge, 0};
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The size can change while it is read; the limit holds all the same.
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure = SystemFailure();
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > maxSize) {
            failure = {Kind::TooLarge, 0};
            return std::nullopt;
        }
    }
}

} // namespace

std::string CheckRegularFile(const std::string& path)
{
    ReadFailure failure;
    if (Look(path, failure)) {
        const Descriptor file(path);
        Opened(file, failure);
    }
    return Describe(failure, 0);
}

std::optional<FileStamp> LookAtRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    ReadFailure failure;
    std::optional<FileStamp> stamp = LookWithin(path, maxSize, failure);
    error = Describe(failure, maxSize);
    return stamp;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxSize,
    std::string& error, const std::optional<FileStamp>& expected)
{
    ReadFailure failure;
    std::optional<std::string> text = ReadWithin(path, maxSize, failure, expected);
    error = Describe(failure, maxSize);
    return text;
}

std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    failure = {};
    return ReadWithin(path, maxSize, failure, std::nullopt);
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

std::optional<FileStamp> LookAtRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    error = CheckRegularFile(path);
    if (!error.empty()) {
        return std::nullopt;
    }
    std::error_code code;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, code);
    const auto modified = std::filesystem::last_write_time(path, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    stamp.modified = static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count());
    if (stamp.size > maxSize) {
        error = TooLarge(maxSize);
        return std::nullopt;
    }
    return stamp;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxSize,
    std::string& error, const std::optional<FileStamp>& expected)
{
    const std::optional<FileStamp> stamp = LookAtRegularFile(path, maxSize, error);
    if (!stamp) {
        return std::nullopt;
    }
    if (expected && *stamp != *expected) {
        error = kChanged;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    if (text.size() > maxSize) {
        error = TooLarge(maxSize);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    std::string error;
    std::optional<std::string> text = ReadRegularFile(path, maxSize, error);
    failure = text ? ReadFailure{} : ReadFailure{ReadFailure::Kind::System, EIO};
    return text;
}

#endif

} // namespace platform
