#pragma once

// Files the game is told to open by name (a document, a game script, a sound) are opened
// without blocking, so that a pipe with no writer cannot hang it, and only a regular file is
// taken: never a directory, a device or a pipe.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Empty when the file is a regular file that can be opened for reading; otherwise why not.
std::string CheckRegularFile(const std::string& path);

// The whole contents of a regular file of at most maxSize bytes; nothing, and why not in
// `error`, when it cannot be read or is larger.
std::optional<std::string> ReadRegularFile(
    const std::string& path, std::uintmax_t maxSize, std::string& error);

} // namespace platform
