// Asks the game's sound player for each sound named on the command line, after the data
// folder and the default sound, and prints one line per request: the name and 1 if a sound
// was started, 0 if not. What the player says on standard error is left to be seen.

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "PlaySound.h"
#include "QtSoundPlayer.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: sound_probe DATA_FOLDER DEFAULT_SOUND [NAME...]\n", stderr);
        return 2;
    }
    platform::QtSoundPlayer player(arguments[1], arguments[2]);
    const platform::ScopedSoundPlayer installed(player);
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QByteArray name = arguments[i].toUtf8();
        const BOOL started = PlaySoundA(name.constData(), nullptr, SND_FILENAME | SND_ASYNC);
        std::printf("%s %d\n", name.constData(), started);
    }
    return 0;
}
