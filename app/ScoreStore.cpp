/*
 * Finds, reads and writes the files of a best-scores folder. Reading goes through a size-limited
 * helper and tells apart a missing table, an unusable one and a parsed one. Writing makes the
 * folder first and replaces the target only when all the data is written. Only the folder path is
 * kept between calls, so each call looks at the disk afresh.
 */
#include "app/ScoreStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdint>
#include <string>

#include "platform/RegularFile.h"

namespace {

constexpr auto kTableName = "scores.txt";
// Ten entries take a kilobyte; a file far larger than that is not a table.
constexpr std::uintmax_t kMaxTableSize = 1024 * 1024;
// A game script of a long run is a few megabytes at most.
constexpr std::uintmax_t kMaxScriptSize = 256 * 1024 * 1024;

// The whole of a regular file of bounded size, opened without blocking; nothing, with why,
// otherwise.
std::optional<std::string> ReadWhole(const QString& path, std::uintmax_t limit, std::string& error)
{
    return platform::ReadRegularFile(QFile::encodeName(path).toStdString(), limit, error);
}

bool WriteWhole(const QString& path, const QByteArray& data, QString& error)
{
    QSaveFile file(path);
    // The target is replaced only by commit(), so a failed open or a short write leaves the old
    // contents as they were.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        // Both values go into one arg() call, so a path that itself contains "%2" is not filled in
        // with the error text.
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

QString ScoreStore::DefaultFolder()
{
    // Qt builds this path from the organization and application names, so both must be set before
    // the call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ScoreStore::TablePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kTableName));
}

QString ScoreStore::PathOf(const std::string& file) const
{
    return QDir(m_folder).filePath(QString::fromStdString(file));
}

ScoreStore::Reading ScoreStore::Read() const
{
    Reading reading;
    const QString path = TablePath();
    // exists() follows links and reports a dangling one as missing. The second test sends such a
    // link on to the read, where it becomes a problem instead of passing for an empty table.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        return reading;
    }
    reading.present = true;
    std::string error;
    const std::optional<std::string> data = ReadWhole(path, kMaxTableSize, error);
    if (!data) {
        reading.problem = QString::fromLocal8Bit(error);
        return reading;
    }
    scores::ParsedTable parsed = scores::ParseTable(*data);
    if (parsed.error) {
        reading.problem = parsed.error->line > 0
            ? QStringLiteral("line %1: %2")
                  .arg(parsed.error->line)
                  .arg(QString::fromStdString(parsed.error->message))
            : QString::fromStdString(parsed.error->message);
        return reading;
    }
    reading.table = std::move(parsed.table);
    return reading;
}

std::optional<QString> ScoreStore::MoveAside(QString& error) const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = TablePath() + QStringLiteral(".unreadable-") + stamp;
    // A dangling link also occupies its name, though exists() does not see it. When the plain
    // stamp is taken, the suffixes -2, -3 and so on are tried.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        target = TablePath() + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
    }
    QFile table(TablePath());
    if (!table.rename(target)) {
        error = table.errorString();
        return std::nullopt;
    }
    return target;
}

std::optional<std::string> ScoreStore::ReadScript(const std::string& file, std::string& error) const
{
    // QDir::filePath() returns an absolute path unchanged, so the name is checked before it is
    // joined to the folder.
    if (!scores::IsPlainFileName(file)) {
        error = "not a plain file name";
        return std::nullopt;
    }
    return ReadWhole(PathOf(file), kMaxScriptSize, error);
}

std::string ScoreStore::NewScriptName(std::int64_t when) const
{
    const QString stamp
        = QDateTime::fromSecsSinceEpoch(when, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("game-%1.zts").arg(stamp);
    // Two games that ended in the same second get the plain stamp and the stamp with -2. Nothing
    // reserves the name, so the script has to be written before another name is asked for.
    for (int n = 2; QFileInfo::exists(PathOf(name.toStdString())); ++n) {
        name = QStringLiteral("game-%1-%2.zts").arg(stamp).arg(n);
    }
    return name.toStdString();
}

bool ScoreStore::MakeFolder(QString& error) const
{
    // mkpath() also succeeds when the folder already exists, so each write can call this first.
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("%1: cannot make the folder").arg(m_folder);
        return false;
    }
    return true;
}

bool ScoreStore::WriteScript(const std::string& file, const std::string& text, QString& error) const
{
    if (!MakeFolder(error)) {
        return false;
    }
    return WriteWhole(PathOf(file), QByteArray::fromStdString(text), error);
}

bool ScoreStore::WriteTable(const scores::ScoreTable& table, QString& error) const
{
    if (!MakeFolder(error)) {
        return false;
    }
    return WriteWhole(TablePath(), QByteArray::fromStdString(scores::FormatTable(table)), error);
}

void ScoreStore::RemoveScript(const std::string& file) const
{
    if (scores::IsPlainFileName(file)) {
        QFile::remove(PathOf(file));
    }
}
