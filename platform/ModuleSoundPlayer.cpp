#include "platform/ModuleSoundPlayer.h"

#include <dlfcn.h>

#include "platform/FillIn.h"
#include "platform/ModuleFile.h"
#include "platform/Translate.h"

#include <cstdio>
#include <utility>

namespace platform {

ModuleSoundPlayer::ModuleSoundPlayer(std::filesystem::path module, std::filesystem::path dataFolder,
    std::filesystem::path defaultSound)
    : m_module(std::move(module)), m_dataFolder(std::move(dataFolder)),
      m_defaultSound(std::move(defaultSound))
{ }

ModuleSoundPlayer::~ModuleSoundPlayer()
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
    // The player stops its own threads and closes the device. The module itself stays
    // loaded until the program ends: the audio libraries it brought may still have threads
    // or exit handlers of their own.
    m_player.reset();
}

bool ModuleSoundPlayer::Play(std::string_view sound, win::DWORD flags)
{
    std::lock_guard lock(m_mutex);
    switch (m_state) {
    case State::Loaded:
        // Under the lock, so that a request can never overtake the one that waited.
        return m_player->Play(sound, flags);
    case State::Unusable:
        return false;
    case State::NotLoaded:
        StartLoading();
        break;
    case State::Loading:
        break;
    }
    m_waiting = Request{std::string(sound), flags};
    return true;
}

void ModuleSoundPlayer::Prepare()
{
    std::lock_guard lock(m_mutex);
    switch (m_state) {
    case State::Loaded:
        m_player->Prepare();
        return;
    case State::Unusable:
        return;
    case State::NotLoaded:
        StartLoading();
        break;
    case State::Loading:
        break;
    }
    m_prepared = true;
}

void ModuleSoundPlayer::Rest()
{
    std::lock_guard lock(m_mutex);
    if (m_state == State::Loaded) {
        m_player->Rest();
    }
    // While the module loads, its player simply never gets ready; it is made resting.
    m_prepared = false;
}

void ModuleSoundPlayer::StartLoading()
{
    m_state = State::Loading;
    m_loader = std::thread(&ModuleSoundPlayer::Load, this);
}

bool ModuleSoundPlayer::WaitUntilLoaded(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_settled.wait_for(lock, timeout, [this] { return m_state != State::Loading; });
}

void ModuleSoundPlayer::Load()
{
    std::string error;
    Player player = MakePlayer(error);
    {
        std::lock_guard lock(m_mutex);
        if (player) {
            m_player = std::move(player);
            m_state = State::Loaded;
            // Ready first, so that the waiting sound plays on a device that is open.
            if (m_prepared) {
                m_player->Prepare();
            }
            if (m_waiting) {
                m_player->Play(m_waiting->sound, m_waiting->flags);
            }
        } else {
            m_state = State::Unusable;
            const std::string told = FillIn(Tr(ZT_TEXT("zaptile3", "声音已停用：%1")), {error});
            std::fprintf(stderr, "zaptile3: %s\n", told.c_str());
        }
        m_waiting.reset();
        m_prepared = false;
    }
    m_settled.notify_all();
}

ModuleSoundPlayer::Player ModuleSoundPlayer::MakePlayer(std::string& error) const
{
    // A module that waited for ever would keep this thread, which the program joins when it
    // ends: OpenModuleFile takes only a regular file.
    void* const handle = OpenModuleFile(m_module, error);
    if (handle == nullptr) {
        return {nullptr, nullptr};
    }
    // POSIX gives functions through dlsym's object pointer.
    const auto create
        = reinterpret_cast<sound_module::CreateFunction>(dlsym(handle, sound_module::kCreateEntry));
    const auto destroy = reinterpret_cast<sound_module::DestroyFunction>(
        dlsym(handle, sound_module::kDestroyEntry));
    if (create == nullptr || destroy == nullptr) {
        dlclose(handle);
        error = FillIn(Tr(ZT_TEXT("zaptile3", "%1 不是本程序的声音模块")), {m_module.string()});
        return {nullptr, nullptr};
    }
    SoundPlayer* const player
        = create(sound_module::kVersion, m_dataFolder.c_str(), m_defaultSound.c_str());
    if (player == nullptr) {
        dlclose(handle);
        error = FillIn(Tr(kAnotherBuild), {m_module.string()});
        return {nullptr, nullptr};
    }
    return {player, destroy};
}

} // namespace platform
