#include "window/RecentFileList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace window {

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString Key(int index) { return QStringLiteral("File%1").arg(index + 1); }

// Where the settings store keeps its file, found without reading it: the first reading of
// the settings is the one that tells whether they parse. Where the store is no file (a
// registry), nothing is found there and only that reading is checked.
QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/%1/%2.conf")
              .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

// What makes the bytes of this settings file unfit to be read; empty if nothing does.
QString Problem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    if (!info.isFile()) {
        return QStringLiteral("not a regular file");
    }
    if (info.size() > RecentFileList::kMaxSettingsSize) {
        return QStringLiteral("too large for a settings file (%1 bytes)").arg(info.size());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("unreadable: %1").arg(file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes) {
        return QStringLiteral("binary data");
    }
    // Lines the settings store reads without complaint: blank, ; comments, [sections] and
    // key=value. It would drop any other line when it writes the file back, and it writes a
    // key that ends in a slash so that it no longer reads.
    for (QByteArray line : bytes.split('\n')) {
        for (const QByteArray& part : line.split('\r')) {
            const QByteArray text = part.trimmed();
            if (text.isEmpty() || text.startsWith(';')) {
                continue;
            }
            const qsizetype equals = text.indexOf('=');
            const QByteArray key = text.left(equals).trimmed();
            const bool fit = text.startsWith('[')
                ? text.contains(']')
                : equals >= 0 && !key.endsWith('/') && !key.endsWith('\\');
            if (!fit) {
                return QStringLiteral("not in the settings format");
            }
        }
    }
    return {};
}

// A free name beside the file: NAME.bad, or NAME.bad.2, NAME.bad.3, ...
QString AsideName(const QString& path)
{
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        aside = path + QStringLiteral(".bad.%1").arg(n);
    }
    return aside;
}

bool IsPlausiblePath(const QString& text)
{
    if (text.isEmpty() || text.size() > RecentFileList::kMaxPathLength) {
        return false;
    }
    return std::none_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QString RecentFileList::Load()
{
    m_files.clear();
    m_keepOff = false;
    const QString path = SettingsFile();
    QString wrong = Problem(path);
    if (wrong.isEmpty()) {
        // The store reads its file when first asked for a value; only then is its status true.
        QSettings settings;
        const QStringList keys = settings.allKeys();
        // A key with no name (a line "=value") is no setting, and Qt cannot always write one
        // back in a form it reads again: keeping it would lose the list at the next start.
        const bool unnamed = std::any_of(keys.cbegin(), keys.cend(),
            [](const QString& key) { return key.endsWith(QLatin1Char('/')); });
        if (settings.status() != QSettings::NoError || unnamed) {
            wrong = QStringLiteral("not in the settings format");
        }
    }
    QString problem;
    if (!wrong.isEmpty()) {
        const QString aside = AsideName(path);
        if (!QFile::rename(path, aside)) {
            // Left where it is and never written over.
            m_keepOff = true;
            return QStringLiteral("the settings file %1 could not be read (%2) nor moved aside; "
                                  "the recent-file list is not kept this time")
                .arg(path, wrong);
        }
        problem = QStringLiteral("the settings file %1 could not be read (%2); it was moved to "
                                 "%3 and the recent-file list starts empty")
                      .arg(path, wrong, aside);
    }
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString file = settings.value(Key(i)).toString();
        if (IsPlausiblePath(file) && !m_files.contains(file)) {
            m_files << file;
        }
    }
    return problem;
}

bool RecentFileList::Add(const QString& path, QString& error)
{
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kMaxFiles) {
        m_files.removeLast();
    }
    return Save(error);
}

bool RecentFileList::Save(QString& error) const
{
    QSettings settings;
    if (m_keepOff) {
        error = QStringLiteral("%1 is not a settings file this program can write over")
                    .arg(settings.fileName());
        return false;
    }
    settings.beginGroup(kSection);
    for (int i = 0; i < kMaxFiles; ++i) {
        if (i < m_files.size()) {
            settings.setValue(Key(i), m_files[i]);
        } else {
            settings.remove(Key(i));
        }
    }
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("cannot write %1").arg(settings.fileName());
        return false;
    }
    return true;
}

} // namespace window
