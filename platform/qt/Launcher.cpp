#include "platform/qt/Launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

QString FindDocument(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

bool OpenTextDocument(const QString& path)
{
    const QString chosen = qEnvironmentVariable("ZAPTILE3_EDITOR");
    if (chosen.isEmpty()) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    const QString editor = QStandardPaths::findExecutable(chosen);
    // The path is absolute, so no editor can take it for an option.
    return !editor.isEmpty() && QProcess::startDetached(editor, {path});
}

} // namespace platform
