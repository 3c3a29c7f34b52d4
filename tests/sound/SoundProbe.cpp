// Asks the game's sound player for each sound named on the command line, after the data
// folder and the default sound, and prints one line per request: the name and 1 if the player
// took it, 0 if it knew that nothing could be heard. What the player says on standard error
// is left to be seen.

#include <chrono>
#include <cstdio>
#include <string_view>

#include "platform/PlaySound.h"
#include "platform/sdl/SdlSoundPlayer.h"

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;
    if (argc < 3) {
        std::fputs("usage: sound_probe DATA_FOLDER DEFAULT_SOUND [NAME...]\n", stderr);
        return 2;
    }
    platform::SdlSoundPlayer player(argv[1], argv[2]);
    // Requests are answered by what the player knows by then: let it try the device first.
    if (!player.WaitUntilIdle(30s)) {
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const bool started = player.Play(argv[i], SND_FILENAME | SND_ASYNC);
        std::printf("%s %d\n", argv[i], started ? 1 : 0);
        if (!player.WaitUntilIdle(30s)) {
            return 1;
        }
    }
    return 0;
}
