#pragma once

// Files the game is told to open by name (a document, a game script, a sound) are opened
// without blocking, so that a pipe with no writer cannot hang it, and only a regular file is
// taken: never a directory, a device or a pipe. Those are refused by name before anything is
// opened, since opening some devices has effects of its own.

#include <cstdint>
#include <optional>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include "platform/UniqueFd.h"
#endif

namespace platform {

// What a file was when it was looked at: a file rewritten or replaced behind its name has
// another stamp.
struct FileStamp {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The reasons these give as text are in the player's language (ExplainReadFailure's).

// Empty when the file is a regular file that can be opened for reading; otherwise why not.
std::string CheckRegularFile(const std::string& path);

// The stamp of a regular file of at most maxSize bytes, looked at without opening it;
// nothing, and why not in `error`, otherwise.
std::optional<FileStamp> LookAtRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error);

// The whole contents of a regular file of at most maxSize bytes; nothing, and why not in
// `error`, when it cannot be read or is larger, or, given `expected`, when the file opened is
// no longer the one that was looked at.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxSize,
    std::string& error, const std::optional<FileStamp>& expected = std::nullopt);

// Why a file was not read, for a caller that words the reason in its own language.
struct ReadFailure {
    enum class Kind { None, System, Directory, NotRegular, TooLarge, Changed };
    Kind kind = Kind::None;
    int code = 0; // the errno of a System failure: ENOENT tells a missing file from the rest
};

// As above, with why not as a ReadFailure.
std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, ReadFailure& failure);

// Why not, in the player's language, as the functions above word it.
std::string ExplainReadFailure(const ReadFailure& failure, std::uintmax_t maxSize);

// Why not in plain English ("not a regular file", "larger than N bytes", ...), for logs and
// tools.
std::string DescribeReadFailure(const ReadFailure& failure, std::uintmax_t maxSize);

#if defined(__unix__) || defined(__APPLE__)
// Opens a regular file of at most maxSize bytes for reading as ReadRegularFile does, for a
// caller that reads it a piece at a time; none open, with why not in `failure`, otherwise.
UniqueFd OpenRegularFile(const std::string& path, std::uintmax_t maxSize, ReadFailure& failure);
#endif

} // namespace platform
