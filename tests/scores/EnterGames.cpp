// Enters games into the best-scores table of a folder, as a window does when games end: the
// other side of the tests of several programs writing one table at once.
//   enter_games FOLDER NAME SCORE...
// Each game ends in the same second, so that their scripts' names meet too. Says on standard
// error whatever the table tells the player, and ends with status 1 then.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "replay/GameScript.h"
#include "scores/HallOfFame.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: enter_games FOLDER NAME SCORE...\n");
        return 2;
    }
    bool told = false;
    scores::HallOfFame hall(scores::Store(argv[1], {}), [&told](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        told = true;
    });
    for (int i = 3; i < argc; ++i) {
        scores::FinishedGame game;
        game.score = std::atoi(argv[i]);
        game.speed = 3;
        game.startSpeed = 1;
        std::istringstream in("start\ntick " + std::to_string(i) + "\n");
        game.events = replay::ParseScript(in).events;
        hall.Enter(game, argv[2], 1'800'000'000, 1000);
    }
    if (const scores::Result<void> flushed = hall.Flush(); !flushed) {
        std::fprintf(stderr, "%s\n", flushed.Why().c_str());
        return 1;
    }
    return told ? 1 : 0;
}
