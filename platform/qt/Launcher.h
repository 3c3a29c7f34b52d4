#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace platform {

// The first of the folders that holds a regular file of this name, as an absolute path;
// empty if none does.
QString FindDocument(const QString& name, const QStringList& folders);

// Opens a text file in a separate process, with no shell in between: in the program
// ZAPTILE3_EDITOR names if it is set, else in the desktop's handler for text files
// (xdg-open). The game does not wait for it, and it outlives the game. Answers false if
// nothing could be started; `failed` is called later, in `context`'s thread, if the program
// ends with a failure (xdg-open does when no application can open text files).
bool OpenTextDocument(const QString& path, QObject* context, std::function<void()> failed);

} // namespace platform
