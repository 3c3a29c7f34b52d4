// Enters games into the best-scores table of a folder, as a window does when games end: the
// other side of the tests of several programs writing one table at once.
//   enter_games FOLDER NAME SCORE...
// Each game ends in the same second, so that their scripts' names meet too. Says on standard
// error whatever the table tells the player, and ends with status 1 then.

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "window/HallOfFame.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: enter_games FOLDER NAME SCORE...\n");
        return 2;
    }
    bool told = false;
    HallOfFame hall(ScoreStore(QString::fromLocal8Bit(argv[1]), {}), [&told](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        told = true;
    });
    for (int i = 3; i < argc; ++i) {
        scores::FinishedGame game;
        game.score = std::atoi(argv[i]);
        game.speed = 3;
        game.startSpeed = 1;
        std::istringstream in("start\ntick " + std::to_string(i) + "\n");
        game.events = replay::ParseScript(in).events;
        hall.Enter(game, QString::fromLocal8Bit(argv[2]), 1'800'000'000, 1000);
    }
    QString error;
    if (!hall.Flush(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return told ? 1 : 0;
}
