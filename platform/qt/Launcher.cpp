#include "Launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "DataExchange.h"
#include "DataFolder.h"
#include "QtText.h"
#include "StringTable.h"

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

void OpenHelpDocument(const QString& name, QWidget* owner)
{
    const QString path = FindDocument(name, {QDir::currentPath(), DataFolder()});
    if (path.isEmpty()) {
        ShowMessageBox(
            owner, ToQString(res::LoadString(IDS_HELP_NOT_FOUND)).arg(name), MB_ICONEXCLAMATION);
    } else if (!OpenTextDocument(path)) {
        ShowMessageBox(
            owner, ToQString(res::LoadString(IDS_HELP_CANNOT_OPEN)).arg(name), MB_ICONEXCLAMATION);
    }
}

} // namespace platform
