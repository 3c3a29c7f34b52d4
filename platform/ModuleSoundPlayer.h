#pragma once

// Plays the game's sounds through the sound module (see SoundModule.h), loading it on a
// thread of its own when the player is first asked to get ready (a game with sound on
// begins) or for a sound, whichever comes first.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/PlaySound.h"
#include "platform/SoundModule.h"

namespace platform {

class ModuleSoundPlayer final : public SoundPlayer {
public:
    // `module` is the module's file; the player it makes plays the sounds of `dataFolder`,
    // and `defaultSound` when the one asked for cannot be played. Nothing is loaded yet.
    ModuleSoundPlayer(std::filesystem::path module, std::filesystem::path dataFolder,
        std::filesystem::path defaultSound);
    ~ModuleSoundPlayer() override;

    ModuleSoundPlayer(const ModuleSoundPlayer&) = delete;
    ModuleSoundPlayer& operator=(const ModuleSoundPlayer&) = delete;

    // Returns at once. While the module loads, the newest request waits and is handed to it
    // once it is there (an older one would have been cut off at once). False once the module
    // is known to be unusable, or when its player says nothing can be heard.
    bool Play(std::string_view sound, win::DWORD flags) override;
    // Returns at once; starts loading the module if it is not loaded yet, and has its player
    // get ready (open the audio device) as soon as it is there.
    void Prepare() override;
    // Hands the word to the module's player, or cancels a Prepare still waiting for it.
    void Rest() override;

    // Waits until the module has been loaded, or found unusable, and handed the request that
    // waited (and the Prepare); false if that took longer than `timeout`. True at once when
    // nothing was asked.
    bool WaitUntilLoaded(std::chrono::milliseconds timeout);

private:
    enum class State { NotLoaded, Loading, Loaded, Unusable };

    struct Request {
        std::string sound;
        win::DWORD flags = 0;
    };

    using Player = std::unique_ptr<SoundPlayer, sound_module::DestroyFunction>;

    // Starts the loading thread; under the lock, in the state NotLoaded.
    void StartLoading();
    void Load();
    // The module's player, or nullptr with the reason in `error`.
    Player MakePlayer(std::string& error) const;

    const std::filesystem::path m_module;
    const std::filesystem::path m_dataFolder;
    const std::filesystem::path m_defaultSound;

    std::mutex m_mutex;
    std::condition_variable m_settled; // the module loaded or found unusable
    State m_state = State::NotLoaded;
    std::optional<Request> m_waiting;
    bool m_prepared = false; // the player is to get ready once it is there
    Player m_player{nullptr, nullptr};
    std::thread m_loader;
};

} // namespace platform
