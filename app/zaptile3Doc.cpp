#include "zaptile3Doc.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StringTable.h"

bool CZaptile3Doc::OnNewDocument()
{
    // A new document leaves the game alone: only the game commands reset and start it.
    m_pathName.clear();
    return true;
}

bool CZaptile3Doc::OnOpenDocument(const QString& path, QString& error)
{
    // Opened without blocking, so that a pipe with no writer cannot hang the start; then only
    // a regular file is accepted.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info { };
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) {
        error = S_ISDIR(info.st_mode) ? QStringLiteral("is a directory")
                                      : QStringLiteral("not a regular file");
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    return true;
}

QString CZaptile3Doc::GetTitle() const
{
    if (m_pathName.isEmpty()) {
        return QString::fromUtf8(res::LoadString(AFX_IDS_UNTITLED));
    }
    return QFileInfo(m_pathName).fileName();
}

bool CZaptile3Doc::OnCmdMsg(UINT /*id*/)
{
    // The document handles no command of its own.
    return false;
}
