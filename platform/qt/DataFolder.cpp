/*
 * Works out the program's data folder and the paths of its two module files, all from the folder
 * of the running executable.
 */
#include "platform/qt/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/GamepadModule.h"
#include "platform/SoundModule.h"

namespace platform {

QString DataFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = programFolder.filePath(QStringLiteral("../share/zaptile3"));
    // The installed folder is chosen only when default.wav is missing beside the program and
    // present there; with both or neither, the program's own folder is the answer.
    if (!QFileInfo::exists(programFolder.filePath(QStringLiteral("default.wav")))
        && QFileInfo::exists(QDir(installed).filePath(QStringLiteral("default.wav")))) {
        // canonicalPath gives an empty string for a missing folder, but the test above has just
        // found a file in this one.
        return QDir(installed).canonicalPath();
    }
    return programFolder.absolutePath();
}

QString SoundModuleFile()
{
    // Never from the current folder or the environment: the module runs as the program.
    const QDir folder(QCoreApplication::applicationDirPath()
        + QStringLiteral("/" ZAPTILE_SOUND_MODULE_FROM_PROGRAM));
    return folder.absoluteFilePath(QString::fromUtf8(sound_module::kFileName));
}

QString GamepadModuleFile()
{
    return QFileInfo(SoundModuleFile())
        .dir()
        .absoluteFilePath(QString::fromUtf8(gamepad::kFileName));
}

} // namespace platform
