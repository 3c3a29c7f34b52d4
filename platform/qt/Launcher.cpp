#include "Launcher.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

QStringList TextEditorCandidates()
{
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("ZAPTILE3_EDITOR");
    if (!chosen.isEmpty()) {
        candidates << chosen;
    }
    // Graphical editors first; xdg-open last, since it needs the file to exist already.
    candidates << QStringLiteral("gnome-text-editor") << QStringLiteral("gedit")
               << QStringLiteral("kwrite") << QStringLiteral("kate") << QStringLiteral("mousepad")
               << QStringLiteral("pluma") << QStringLiteral("xed") << QStringLiteral("featherpad")
               << QStringLiteral("leafpad") << QStringLiteral("l3afpad")
               << QStringLiteral("xdg-open");
    return candidates;
}

bool StartTextEditor(const QString& file)
{
    for (const QString& candidate : TextEditorCandidates()) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (program.isEmpty()) {
            continue;
        }
        // "--" would be eaten by some editors as a file name, so a name that looks like an
        // option is made a path instead.
        const QString argument
            = file.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + file : file;
        if (QProcess::startDetached(program, {argument})) {
            return true;
        }
    }
    return false;
}

} // namespace platform
