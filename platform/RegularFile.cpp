/*
 * Checks, opens and reads files that must be regular, with a size limit where the caller gives
 * one, and tells why a file was refused. To open one on Unix, it is looked at by name, opened,
 * then looked at again through its descriptor, since the name may lead elsewhere by then. The
 * helpers hand a ReadFailure upwards, and the public functions turn it into text or pass it on.
 * LookAtRegularFile gives a stamp that a later ReadRegularFile can take as `expected`, to refuse a
 * file that changed in between. Elsewhere the standard library does similar steps by name.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/FillIn.h"
#include "platform/SystemErrors.h"
#include "platform/Translate.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UniqueFd.h"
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

// The reasons in the player's words; the best-score table gives the same reasons in the same
// words, so a file refused reads alike wherever it is named.
constexpr std::string_view kTooLargeText = ZT_TEXT("zaptile3", "文件大于 %1 字节");
constexpr std::string_view kChangedText = ZT_TEXT("zaptile3", "打开时文件被换掉了");
constexpr std::string_view kDirectoryText = ZT_TEXT("zaptile3", "是文件夹");
constexpr std::string_view kNotRegularText = ZT_TEXT("zaptile3", "不是普通文件");

} // namespace

// None gives an empty text, which stands for success; `maxSize` matters for TooLarge alone. The
// switch has no default, so a compiler can warn when a new kind is left out.
std::string ExplainReadFailure(const ReadFailure& failure, std::uintmax_t maxSize)
{
    switch (failure.kind) {
    case ReadFailure::Kind::None:
        return {};
    case ReadFailure::Kind::System:
        return DescribeSystemError(failure.code);
    case ReadFailure::Kind::Directory:
        return std::string(Tr(kDirectoryText));
    case ReadFailure::Kind::NotRegular:
        return std::string(Tr(kNotRegularText));
    case ReadFailure::Kind::TooLarge:
        return FillIn(Tr(kTooLargeText), {std::to_string(maxSize)});
    case ReadFailure::Kind::Changed:
        return std::string(Tr(kChangedText));
    }
    return {};
}

std::string DescribeReadFailure(const ReadFailure& failure, std::uintmax_t maxSize)
{
    switch (failure.kind) {
    case ReadFailure::Kind::None:
        return {};
    case ReadFailure::Kind::System:
        return std::strerror(failure.code);
    case ReadFailure::Kind::Directory:
        return "is a directory";
    case ReadFailure::Kind::NotRegular:
        return "not a regular file";
    case ReadFailure::Kind::TooLarge:
        return TooLarge(maxSize);
    case ReadFailure::Kind::Changed:
        return kChanged;
    }
    return {};
}

#if defined(__unix__) || defined(__APPLE__)

namespace {

using Kind = ReadFailure::Kind;

// Never waits (a FIFO swapped in behind the name cannot block) and never takes a terminal as
// the program's own.
UniqueFd OpenToRead(const std::string& path)
{
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

FileStamp StampOf(const struct stat& info)
{
#if defined(__APPLE__)
    const struct timespec& modified = info.st_mtimespec;
#else
    const struct timespec& modified = info.st_mtim;
#endif
    // Device and inode tell one file from another, size and time whether it was rewritten. Seconds
    // are widened before the multiplication, which would overflow a 32-bit time: 2 s and 5 ns give
    // 2000000005.
    return {static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
        static_cast<std::uintmax_t>(info.st_size),
        static_cast<std::int64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

// Reads errno, so it must come straight after the call that failed, before another call can change
// it.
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
std::optional<FileStamp> Opened(const UniqueFd& file, ReadFailure& failure)
{
    // The failed open's errno is still needed here; callers must put nothing between OpenToRead
    // and this call that could change it.
    if (file.get() < 0) {
        failure = SystemFailure();
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        failure = SystemFailure();
        return std::nullopt;
    }
    failure = KindOf(info);
    return failure.kind == Kind::None ? std::optional(StampOf(info)) : std::nullopt;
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

// The regular file of at most maxSize bytes at path, looked at by name, then opened and
// looked at again; none open, and why not, otherwise.
UniqueFd OpenWithin(const std::string& path, std::uintmax_t maxSize, ReadFailure& failure,
    const std::optional<FileStamp>& expected)
{
    // Looking by name first refuses a device or FIFO without opening it, since opening alone can
    // have an effect on a device.
    if (!LookWithin(path, maxSize, failure)) {
        return UniqueFd();
    }
    UniqueFd file = OpenToRead(path);
    // The name may lead to another file since the first look, so kind, stamp and size are taken
    // again from the descriptor, which stays with the file it opened.
    const std::optional<FileStamp> stamp = Opened(file, failure);
    if (!stamp) {
        return UniqueFd();
    }
    // Checked before the size, so a file that grew between the two looks counts as changed rather
    // than too large when a stamp was given.
    if (expected && *stamp != *expected) {
        failure = {Kind::Changed, 0};
        return UniqueFd();
    }
    if (stamp->size > maxSize) {
        failure = {Kind::TooLarge, 0};
        return UniqueFd();
    }
    return file;
}

std::optional<std::string> ReadWithin(const std::string& path, std::uintmax_t maxSize,
    ReadFailure& failure, const std::optional<FileStamp>& expected)
{
    const UniqueFd file = OpenWithin(path, maxSize, failure, expected);
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The size can change while it is read; the limit holds all the same.
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A signal can interrupt read before it delivers anything; that is no failure, and the
        // read is tried again.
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
        // Checked after each piece, so a file that keeps growing takes up at most `maxSize` plus
        // 65536 bytes of text before it is refused.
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
        // Opening shows whether the permissions allow reading, which stat does not.
        Opened(OpenToRead(path), failure);
    }
    // Neither step can give TooLarge, so the 0 never shows.
    return ExplainReadFailure(failure, 0);
}

std::optional<FileStamp> LookAtRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    ReadFailure failure;
    std::optional<FileStamp> stamp = LookWithin(path, maxSize, failure);
    // After success the failure is None, so this also clears an old text in `error`.
    error = ExplainReadFailure(failure, maxSize);
    return stamp;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxSize,
    std::string& error, const std::optional<FileStamp>& expected)
{
    ReadFailure failure;
    std::optional<std::string> text = ReadWithin(path, maxSize, failure, expected);
    error = ExplainReadFailure(failure, maxSize);
    return text;
}

// No stamp is compared, so Changed cannot come back from here.
std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    failure = {};
    return ReadWithin(path, maxSize, failure, std::nullopt);
}

// The limit holds for the size at opening; a file that grows afterwards is for the reader of the
// descriptor to notice. The descriptor keeps O_NONBLOCK, which makes no difference to reads of a
// regular file.
UniqueFd OpenRegularFile(const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    failure = {};
    return OpenWithin(path, maxSize, failure, std::nullopt);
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
        return std::string(
            Tr(std::filesystem::is_directory(status) ? kDirectoryText : kNotRegularText));
    }
    std::ifstream in(path, std::ios::binary);
    return in ? std::string() : DescribeSystemError(errno);
}

std::optional<FileStamp> LookAtRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error)
{
    error = CheckRegularFile(path);
    if (!error.empty()) {
        return std::nullopt;
    }
    std::error_code code;
    // Only size and time are filled in, so here a swapped file is noticed by those alone.
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, code);
    const auto modified = std::filesystem::last_write_time(path, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // The file clock's own epoch is kept, which may differ from the Unix one; these stamps are
    // only good for comparing with each other.
    stamp.modified = static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count());
    if (stamp.size > maxSize) {
        error = ExplainReadFailure({ReadFailure::Kind::TooLarge, 0}, maxSize);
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
        error = Tr(kChangedText);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. The whole file is
    // taken in before the limit is checked again, as it may have grown since the look.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = DescribeSystemError(EIO);
        return std::nullopt;
    }
    if (text.size() > maxSize) {
        error = ExplainReadFailure({ReadFailure::Kind::TooLarge, 0}, maxSize);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure)
{
    std::string error;
    // The string argument picks the other overload, so this does not call itself.
    std::optional<std::string> text = ReadRegularFile(path, maxSize, error);
    failure = text ? ReadFailure{} : ReadFailure{ReadFailure::Kind::System, EIO};
    return text;
}

#endif

} // namespace platform
