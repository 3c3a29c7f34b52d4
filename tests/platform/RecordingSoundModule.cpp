// A sound module for the tests of the program's side of loading one: its player writes down
// what it is asked, and making it waits until the test lets it, so that the test decides
// when the module has finished loading. Built three ways: as it should be, for another
// version of the program, and without its entry points.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SoundModule.h"

#define ZAPTILE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
bool g_loadingStarted = false;
bool g_mayFinish = false;
int g_players = 0; // made and not yet given back
std::vector<std::string> g_log;

class RecordingPlayer final : public platform::SoundPlayer {
public:
    bool Play(std::string_view sound, win::DWORD flags) override
    {
        const std::lock_guard lock(g_mutex);
        g_log.push_back("play " + std::string(sound) + " " + std::to_string(flags));
        return true;
    }
};

} // namespace

#ifndef ZAPTILE_TEST_NO_ENTRIES

#ifndef ZAPTILE_TEST_MODULE_VERSION
#define ZAPTILE_TEST_MODULE_VERSION platform::sound_module::kVersion
#endif

ZAPTILE_EXPORT platform::SoundPlayer* zaptile3_create_sound_player(
    int version, const char* dataFolder, const char* defaultSound)
{
    if (version != ZAPTILE_TEST_MODULE_VERSION) {
        return nullptr;
    }
    std::unique_lock lock(g_mutex);
    g_loadingStarted = true;
    g_changed.notify_all();
    g_changed.wait(lock, [] { return g_mayFinish; });
    g_log.push_back(std::string("made for ") + dataFolder + " " + defaultSound);
    ++g_players;
    return new RecordingPlayer;
}

ZAPTILE_EXPORT void zaptile3_destroy_sound_player(platform::SoundPlayer* player)
{
    delete player;
    const std::lock_guard lock(g_mutex);
    --g_players;
}

#endif

// The test's side.

ZAPTILE_EXPORT bool zaptile3_test_wait_for_loading(int milliseconds)
{
    std::unique_lock lock(g_mutex);
    return g_changed.wait_for(
        lock, std::chrono::milliseconds(milliseconds), [] { return g_loadingStarted; });
}

ZAPTILE_EXPORT void zaptile3_test_finish_loading()
{
    {
        const std::lock_guard lock(g_mutex);
        g_mayFinish = true;
    }
    g_changed.notify_all();
}

ZAPTILE_EXPORT void zaptile3_test_log(std::vector<std::string>* log, int* players)
{
    const std::lock_guard lock(g_mutex);
    *log = g_log;
    *players = g_players;
}
