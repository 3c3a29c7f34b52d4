#pragma once

#include <QString>
#include <QStringList>

// The most recently opened files, newest first, kept in the program's settings under
// "Recent File List" as File1, File2, ...
class RecentFileList {
public:
    static constexpr int kMaxFiles = 4;

    // Reads the list from the settings store.
    void Load();
    // Puts a file first (once) and writes the list back.
    void Add(const QString& path);
    const QStringList& Files() const { return m_files; }

private:
    void Save() const;

    QStringList m_files;
};
