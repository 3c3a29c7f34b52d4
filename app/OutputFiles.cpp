#include "app/OutputFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteWholeFile(const QString& path, const QByteArray& data, QString& error)
{
    const QFileInfo target(path);
    if (target.isDir()) {
        error = QStringLiteral("is a folder");
        return false;
    }
    if (target.exists() && !target.isFile()) {
        // A device or a pipe: there is no file to replace, only a stream to write to.
        QFile stream(path);
        if (!stream.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || stream.write(data) != data.size()) {
            error = stream.errorString();
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    // Writing straight into the file when its folder takes no new files would leave half a
    // file behind on failure: the folder must be writable.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool SavePicture(const QImage& image, const QString& path, QString& error)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        error = QStringLiteral("the picture could not be made into PNG");
        return false;
    }
    return WriteWholeFile(path, png, error);
}

bool PrintToStandardOutput(std::string_view text, QString& error)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        error = QString::fromLocal8Bit(errno != 0 ? std::strerror(errno) : "write error");
        std::clearerr(stdout);
        return false;
    }
    return true;
}
