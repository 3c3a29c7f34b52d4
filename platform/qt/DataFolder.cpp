#include "platform/qt/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString DataFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = programFolder.filePath(QStringLiteral("../share/zaptile3"));
    if (!QFileInfo::exists(programFolder.filePath(QStringLiteral("default.wav")))
        && QFileInfo::exists(QDir(installed).filePath(QStringLiteral("default.wav")))) {
        return QDir(installed).canonicalPath();
    }
    return programFolder.absolutePath();
}

} // namespace platform
