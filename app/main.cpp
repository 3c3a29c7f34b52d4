#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

#include "PlaySound.h"
#include "QtSoundPlayer.h"
#include "zaptile3.h"

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Where the program keeps its sounds and documents: beside it in a build, or in the data
// folder of an installed program.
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

} // namespace

int main(int argc, char** argv)
{
    const CommandLineInfo commandLine = ParseCommandLine(Arguments(argc, argv));
    switch (commandLine.action) {
    case CommandLineInfo::Action::ShowHelp:
    case CommandLineInfo::Action::ShowVersion:
        std::fputs(qPrintable(commandLine.message), stdout);
        return 0;
    case CommandLineInfo::Action::Error:
        std::fprintf(stderr, "zaptile3: %s\nTry 'zaptile3 --help' for more information.\n",
            qPrintable(commandLine.message));
        return 2;
    case CommandLineInfo::Action::Run:
        break;
    }
    if (!HasDisplay()) {
        std::fputs("zaptile3: no display to open the game window on (DISPLAY is not set).\n"
                   "Start it from a desktop session.\n",
            stderr);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("zaptile3"));
    QApplication::setApplicationVersion(QStringLiteral(ZAPTILE3_VERSION));

    // The interface is Chinese, so the standard dialogs and buttons are too.
    QTranslator translator;
    if (translator.load(
            QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }

    const QString data = DataFolder();
    platform::QtSoundPlayer player(data, QDir(data).filePath(QStringLiteral("default.wav")));
    platform::ScopedSoundPlayer sounds(player);

    CZaptile3App theApp;
    if (!theApp.InitInstance(commandLine)) {
        return 1;
    }
    return QApplication::exec();
}
