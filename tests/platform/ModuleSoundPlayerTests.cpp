// The program's side of the sound module: nothing is loaded before the first sound, the
// newest request made while the module loads is the one it plays, and a module that cannot
// be used turns sounds off with one message. Each test loads a copy of its own of a test
// module, so that every test starts with the module not loaded.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TemporaryFolder.h"
#include "WaitUntil.h"
#include "platform/ModuleSoundPlayer.h"

namespace {

using namespace std::chrono_literals;
using platform::ModuleSoundPlayer;
using testing_support::TemporaryFolder;

constexpr auto kTimeout = 20s;
constexpr win::DWORD kFlags = SND_FILENAME | SND_ASYNC;

// A copy of a test module, loaded by the player under test; its test entry points are
// reached once it is.
class TestModule {
public:
    TestModule(const TemporaryFolder& folder, const char* built)
        : m_path(folder.Path() / "zaptile3-sound.so")
    {
        std::filesystem::copy_file(built, m_path);
    }

    const std::filesystem::path& Path() const { return m_path; }

    bool IsLoaded() const { return Handle() != nullptr; }

    // Waits until the player has loaded the module and begun making its player.
    bool WaitForLoading()
    {
        if (!testing_support::WaitUntil([this] { return IsLoaded(); },
                std::chrono::duration_cast<std::chrono::milliseconds>(kTimeout))) {
            return false;
        }
        return Entry<bool (*)(int)>("zaptile3_test_wait_for_loading")(
            static_cast<int>(std::chrono::milliseconds(kTimeout).count()));
    }

    void FinishLoading() { Entry<void (*)()>("zaptile3_test_finish_loading")(); }

    // What the module's players were asked, and how many are still out.
    std::vector<std::string> Log(int* players = nullptr)
    {
        std::vector<std::string> log;
        int out = 0;
        Entry<void (*)(std::vector<std::string>*, int*)>("zaptile3_test_log")(&log, &out);
        if (players != nullptr) {
            *players = out;
        }
        return log;
    }

private:
    void* Handle() const { return dlopen(m_path.c_str(), RTLD_NOW | RTLD_NOLOAD); }

    template <typename Function> Function Entry(const char* name) const
    {
        void* const handle = Handle();
        void* const entry = handle != nullptr ? dlsym(handle, name) : nullptr;
        // Gives back the reference that RTLD_NOLOAD took; the player keeps its own.
        if (handle != nullptr) {
            dlclose(handle);
        }
        if (entry == nullptr) {
            throw std::runtime_error(std::string("test module entry missing: ") + name);
        }
        return reinterpret_cast<Function>(entry);
    }

    std::filesystem::path m_path;
};

class ModuleSounds : public ::testing::Test {
protected:
    std::unique_ptr<ModuleSoundPlayer> MakePlayer(const std::filesystem::path& module) const
    {
        return std::make_unique<ModuleSoundPlayer>(module, "/data", "/data/default.wav");
    }

    TemporaryFolder m_folder{"zaptile3-module"};
};

TEST_F(ModuleSounds, NothingIsLoadedUntilTheFirstSound)
{
    TestModule module(m_folder, ZAPTILE_TEST_SOUND_MODULE);
    auto player = MakePlayer(module.Path());
    EXPECT_TRUE(player->WaitUntilLoaded(0ms));
    EXPECT_FALSE(module.IsLoaded());
    player.reset();
    EXPECT_FALSE(module.IsLoaded());
}

TEST_F(ModuleSounds, TheNewestRequestMadeWhileLoadingPlaysThenEveryOne)
{
    TestModule module(m_folder, ZAPTILE_TEST_SOUND_MODULE);
    auto player = MakePlayer(module.Path());
    EXPECT_TRUE(player->Play("OPER.WAV", kFlags));
    ASSERT_TRUE(module.WaitForLoading());
    // The module is still making its player: these wait, each in the place of the last.
    EXPECT_TRUE(player->Play("ADDM.WAV", kFlags));
    EXPECT_TRUE(player->Play("PASS.WAV", kFlags));
    module.FinishLoading();
    ASSERT_TRUE(player->WaitUntilLoaded(kTimeout));
    EXPECT_TRUE(player->Play("OVER.WAV", SND_ASYNC));

    const std::vector<std::string> expected{"made for /data /data/default.wav",
        "play PASS.WAV " + std::to_string(kFlags), "play OVER.WAV " + std::to_string(SND_ASYNC)};
    int players = 0;
    EXPECT_EQ(module.Log(&players), expected);
    EXPECT_EQ(players, 1);
    player.reset();
    module.Log(&players);
    EXPECT_EQ(players, 0) << "the module's player was not given back";
}

// The program ends while the module is still being loaded: the player it makes is given
// back all the same.
TEST_F(ModuleSounds, APlayerMadeWhileTheProgramEndsIsGivenBack)
{
    TestModule module(m_folder, ZAPTILE_TEST_SOUND_MODULE);
    auto player = MakePlayer(module.Path());
    player->Play("OPER.WAV", kFlags);
    ASSERT_TRUE(module.WaitForLoading());
    std::thread finisher([&] { module.FinishLoading(); });
    player.reset();
    finisher.join();
    int players = -1;
    module.Log(&players);
    EXPECT_EQ(players, 0);
}

struct Unusable {
    const char* name;
    const char* built; // nullptr: no file at all; "": a text file; "|": a pipe
    const char* told;  // in the message
};

void PrintTo(const Unusable& unusable, std::ostream* out) { *out << unusable.name; }

class UnusableModules : public ModuleSounds, public ::testing::WithParamInterface<Unusable> { };

TEST_P(UnusableModules, TurnSoundsOffWithOneMessage)
{
    const Unusable& param = GetParam();
    std::filesystem::path path = m_folder.Path() / "zaptile3-sound.so";
    if (param.built == nullptr) {
        path = m_folder.Path() / "missing.so";
    } else if (*param.built == '\0') {
        std::ofstream(path) << "not a library\n";
    } else if (std::string_view(param.built) == "|") {
        // Nobody ever writes to it: opening it to read would wait for ever.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        std::filesystem::copy_file(param.built, path);
    }
    auto player = MakePlayer(path);
    testing::internal::CaptureStderr();
    // Until the module has been tried, the request may yet be heard.
    EXPECT_TRUE(player->Play("OPER.WAV", kFlags));
    ASSERT_TRUE(player->WaitUntilLoaded(kTimeout));
    EXPECT_FALSE(player->Play("OPER.WAV", kFlags));
    EXPECT_FALSE(player->Play("ADDM.WAV", kFlags));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.rfind("zaptile3: 声音已停用：", 0), 0u) << told;
    EXPECT_NE(told.find(param.told), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

INSTANTIATE_TEST_SUITE_P(Modules, UnusableModules,
    ::testing::Values(Unusable{"Missing", nullptr, "missing.so"},
        Unusable{"NotALibrary", "", "zaptile3-sound.so"},
        Unusable{"APipe", "|", "zaptile3-sound.so：不是普通文件"},
        Unusable{"WithoutEntryPoints", ZAPTILE_TEST_SOUND_MODULE_WITHOUT_ENTRIES,
            "不是本程序的声音模块"},
        Unusable{"OfAnotherBuild", ZAPTILE_TEST_SOUND_MODULE_OF_ANOTHER_BUILD,
            "属于本程序的另一个版本"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
