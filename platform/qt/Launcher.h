#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's text editors to try, in order: the first one found on the search path is
// used. ZAPTILE3_EDITOR, when set, names the program to use before all others.
QStringList TextEditorCandidates();

// Starts the desktop's text editor on a file, as a separate process that the game neither
// waits for nor watches. The file name goes to the editor as one argument, with no shell in
// between. Answers false if no editor could be started; the caller need not care.
bool StartTextEditor(const QString& file);

} // namespace platform
