#include "window/RecentFileList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RegularFile.h"

#include "platform/qt/QtText.h"

namespace window {

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString Key(int index) { return QStringLiteral("File%1").arg(index + 1); }

using platform::Translated;

// Why a settings file is not read.
constexpr std::string_view kNotRegular = ZT_TEXT("zaptile3", "不是普通文件");
constexpr std::string_view kNotSettings = ZT_TEXT("zaptile3", "不是设置文件的格式");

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
        return Translated(kNotRegular);
    }
    if (info.size() > RecentFileList::kMaxSettingsSize) {
        return Translated(ZT_TEXT("zaptile3", "作为设置文件太大（%1 字节）")).arg(info.size());
    }
    // Read as the game reads every file it is given, so that the reason is the player's words.
    platform::ReadFailure failure;
    const std::optional<std::string> read
        = platform::ReadRegularFile(QFile::encodeName(path).toStdString(),
            static_cast<std::uintmax_t>(RecentFileList::kMaxSettingsSize), failure);
    if (!read) {
        return Translated(ZT_TEXT("zaptile3", "无法读取：%1"))
            .arg(QString::fromStdString(platform::ExplainReadFailure(
                failure, static_cast<std::uintmax_t>(RecentFileList::kMaxSettingsSize))));
    }
    const QByteArray bytes = QByteArray::fromStdString(*read);
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes) {
        return Translated(ZT_TEXT("zaptile3", "含有二进制数据"));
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
                return Translated(kNotSettings);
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
            wrong = Translated(kNotSettings);
        }
    }
    QString problem;
    if (!wrong.isEmpty()) {
        const QString aside = AsideName(path);
        if (!QFile::rename(path, aside)) {
            // Left where it is and never written over.
            m_keepOff = true;
            return Translated(
                ZT_TEXT("zaptile3",
                    "设置文件 %1 无法读取（%2），也无法改名保存；本次运行不保存最近文件列表"))
                .arg(path, wrong);
        }
        problem
            = Translated(ZT_TEXT("zaptile3",
                             "设置文件 %1 无法读取（%2），已改名为 %3 保存，最近文件列表从空开始"))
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
        error = Translated(ZT_TEXT("zaptile3", "%1 不是本程序可以改写的设置文件"))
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
        error = Translated(ZT_TEXT("zaptile3", "无法写入 %1")).arg(settings.fileName());
        return false;
    }
    return true;
}

} // namespace window
