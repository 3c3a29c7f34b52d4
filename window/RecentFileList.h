#pragma once

#include <QString>
#include <QStringList>

namespace window {

// The most recently opened files, newest first, kept in the program's settings under
// "Recent File List" as File1, File2, ...
//
// The settings file is read only if it looks like one: a file that is not a regular file,
// is too large, holds binary data or does not parse is moved aside (renamed with ".bad"
// after its name) rather than written over with the little that could be read from it, and
// the list starts empty.
class RecentFileList {
public:
    static constexpr int kMaxFiles = 4;
    // A settings file holds a few paths; a larger one is not ours.
    static constexpr qint64 kMaxSettingsSize = 1024 * 1024;
    // Longer than any path the system takes.
    static constexpr int kMaxPathLength = 4096;

    // Reads the list from the settings store. Answers what was wrong with the settings file
    // and where it was moved, or an empty text if nothing was.
    QString Load();
    // Puts a file first (once) and writes the list back; false, and why, if it could not be
    // saved.
    bool Add(const QString& path, QString& error);
    const QStringList& Files() const { return m_files; }

private:
    bool Save(QString& error) const;

    QStringList m_files;
    // A bad settings file that could not be moved aside is never written over.
    bool m_keepOff = false;
};

} // namespace window
