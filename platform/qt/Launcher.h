#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The first of the folders that holds a regular file of this name, as an absolute path;
// empty if none does.
QString FindDocument(const QString& name, const QStringList& folders);

// Opens a text file in a separate process that the game neither waits for nor watches, with
// no shell in between: in the program ZAPTILE3_EDITOR names if it is set, else in the
// desktop's handler for text files. Answers false if nothing could be started.
bool OpenTextDocument(const QString& path);

} // namespace platform
