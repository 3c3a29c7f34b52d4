/*
 * Holds a short list of opened paths and mirrors it in the program's settings, rewriting the whole
 * stored list after each addition.
 */
#include "RecentFileList.h"

#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString Key(int index) { return QStringLiteral("File%1").arg(index + 1); }

} // namespace

void RecentFileList::Load()
{
    QSettings settings;
    settings.beginGroup(kSection);
    m_files.clear();
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString file = settings.value(Key(i)).toString();
        if (!file.isEmpty()) {
            m_files << file;
        }
    }
}

void RecentFileList::Add(const QString& path)
{
    // Taking the path out first keeps it from appearing twice: adding B to A, B, C gives B, A, C.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kMaxFiles) {
        m_files.removeLast();
    }
    Save();
}

void RecentFileList::Save() const
{
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < kMaxFiles; ++i) {
        if (i < m_files.size()) {
            settings.setValue(Key(i), m_files[i]);
        } else {
            // A key left over past the end would come back as a stale entry at the next load.
            settings.remove(Key(i));
        }
    }
}
