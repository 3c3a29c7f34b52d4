#include "cli/OutputFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriter.h"
#include "platform/SystemErrors.h"
#include "platform/Translate.h"
#include "platform/qt/QtText.h"
#include "res/ScoreFileTexts.h"

namespace cli {

namespace {

QString Reason(int code) { return QString::fromStdString(platform::DescribeSystemError(code)); }

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& data, QString& error)
{
    const QFileInfo given(path);
    // A symlink the player named stands for its target, which is the file replaced.
    const QFileInfo target
        = given.isSymLink() && given.exists() ? QFileInfo(given.symLinkTarget()) : given;
    const std::string name = QFile::encodeName(target.filePath()).toStdString();
    const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
    if (target.isDir()) {
        error = Reason(EISDIR);
        return false;
    }
    // A device or a pipe: there is no file to replace, only a stream to write to.
    const int code = target.exists() && !target.isFile() ? platform::WriteToStream(name, bytes)
                                                         : platform::WriteFileWhole(name, bytes);
    if (code != 0) {
        error = Reason(code);
        return false;
    }
    return true;
}

bool SavePicture(const QImage& image, const QString& path, QString& error)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        error = platform::ToQString(platform::Tr(res::output::kNotPng));
        return false;
    }
    return WriteWholeFile(path, png, error);
}

bool PrintToStandardOutput(std::string_view text, QString& error, MoreToCome more)
{
    // What the stream holds already goes first, then the text straight to the descriptor, so
    // that every byte's fate is known.
    errno = 0;
    if (std::fflush(stdout) != 0) {
        error = Reason(errno != 0 ? errno : EIO);
        std::clearerr(stdout);
        return false;
    }
    const int fd = ::fileno(stdout);
    int code = platform::WriteAll(fd, text);
    // A file behind the redirection may only say at its sync that the disk had no room.
    struct stat info { };
    if (code == 0 && more == MoreToCome::No && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && ::fsync(fd) != 0 && errno != EINVAL) {
        code = errno;
    }
    if (code != 0) {
        error = Reason(code);
        return false;
    }
    return true;
}

} // namespace cli
