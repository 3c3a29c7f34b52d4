// Any bytes as the settings file: the recent-file list that comes of it holds only plausible
// paths, a file found unfit is moved aside whole (never written over with less), a file
// found fit is left as it was, and the list can be saved afterwards.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

#include "FuzzCheck.h"
#include "window/RecentFileList.h"

namespace {

using fuzz::Check;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt keeps a parsed settings file until its size or time changes; each input gets a time of
// its own, so that no input is judged on the one before.
void GiveANewTime(const QString& path)
{
    static long long seconds = 1'000'000'000;
    const timespec times[2]{{++seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Whether the settings store reads these bytes without a format error, judged on a file of a
// name never read before.
bool ReadsWithoutLoss(const QByteArray& input)
{
    static int number = 0;
    const QString path = QDir::temp().filePath(QStringLiteral("zaptile3-fuzz-%1-%2.ini")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(++number));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(),
            "the copy is written");
    }
    QSettings copy(path, QSettings::IniFormat);
    copy.allKeys(); // the file is read when first asked for a value
    const bool whole = copy.status() == QSettings::NoError;
    QFile::remove(path);
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QByteArray home = QDir::tempPath().toLocal8Bit() + "/zaptile3-fuzz-settings-XXXXXX";
    if (::mkdtemp(home.data()) == nullptr) {
        std::abort();
    }
    qputenv("XDG_CONFIG_HOME", home);
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("zaptile3"));
    QDir(QString::fromLocal8Bit(home))
        .mkpath(QStringLiteral("Local AppWizard-Generated Applications"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = QSettings().fileName();
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(),
            "the input is written");
    }
    GiveANewTime(path);

    window::RecentFileList list;
    const QString problem = list.Load();
    Check(list.Files().size() <= window::RecentFileList::kMaxFiles, "at most four files");
    for (const QString& file : list.Files()) {
        Check(!file.isEmpty() && file.size() <= window::RecentFileList::kMaxPathLength,
            "plausible paths");
    }
    if (problem.isEmpty()) {
        Check(Contents(path) == input && !QFile::exists(aside), "a fit file is left as it was");
        Check(ReadsWithoutLoss(input), "a file judged fit reads whole");
    } else {
        Check(
            Contents(aside) == input && !QFile::exists(path), "an unfit file is moved aside whole");
    }

    QString error;
    Check(list.Add(QStringLiteral("/home/player/new game.zt"), error), "the list can be saved");
    GiveANewTime(path);
    QSettings saved;
    saved.allKeys();
    Check(saved.status() == QSettings::NoError, "what was saved reads back");
    Check(saved.value(QStringLiteral("Recent File List/File1")).toString()
            == QStringLiteral("/home/player/new game.zt"),
        "the new file comes first");
    return 0;
}
