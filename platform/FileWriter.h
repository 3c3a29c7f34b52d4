#pragma once

// Files the program keeps or is asked to write are written whole and checked to the end: a
// full disk, a quota or an I/O error shows at write, at fsync or at close, and each of them
// is a failure, never a file cut short behind a success. POSIX, no Qt.

#include <string>
#include <string_view>

namespace platform {

// What happens when the name is already taken.
enum class ExistingName {
    Replace, // the new file takes the name, whatever had it (a symlink is replaced, not followed)
    Keep,    // EEXIST: anything that has the name stays, a dangling symlink included
};

// Writes all of data to an open descriptor, through interrupted and short writes; 0 or the
// errno of the write that failed.
int WriteAll(int fd, std::string_view data);

// Writes data as the whole content of path: to a new temporary file in the same folder,
// synced and closed, then renamed to path, and the folder synced. 0, or the errno of the step
// that failed; then the temporary file is gone and whatever had the name is as it was.
int WriteFileWhole(
    const std::string& path, std::string_view data, ExistingName existing = ExistingName::Replace);

// Writes data to what path names without replacing it: a device or a pipe, opened as it is.
int WriteToStream(const std::string& path, std::string_view data);

// Renames `from` to `to` unless something has that name (EEXIST); 0 or the errno.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// Makes the folder and those above it that are missing; 0 or the errno.
int MakeFolders(const std::string& path);

} // namespace platform
