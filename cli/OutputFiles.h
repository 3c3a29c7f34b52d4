#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string_view>

namespace cli {

// What the program writes for the player (pictures, states) is either written whole or
// reported as not written: a failed write is never a success.

// Writes data as the whole content of path, through a temporary file in the same folder that
// is synced, closed and renamed over it, each step checked, so that an interrupted write or a
// full disk never leaves half a file and leaves the old one whole. What cannot be renamed
// over (a device such as /dev/null, a pipe) is written directly; a folder is an error. False,
// and why (in the player's words), if any of it was not written.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString& error);

// The picture as PNG, written whole.
bool SavePicture(const QImage& image, const QString& path, QString& error);

// Writes text to standard output, flushed and, for a file, synced; false, and why, if it did
// not all get there (a closed pipe, a full disk behind a redirection). A long text written in
// pieces is synced once, with its last piece: `more` says more pieces follow.
enum class MoreToCome { No, Yes };
bool PrintToStandardOutput(std::string_view text, QString& error, MoreToCome more = MoreToCome::No);

} // namespace cli
