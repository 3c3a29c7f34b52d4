/*
 * Sends sound requests to whichever player is installed, or nowhere when none is.
 * InstalledSoundPlayer returns a forwarder that looks the pointer up at each call, so a reference
 * to it stays good when the player is changed. The forwarder itself must not be installed: it
 * would call itself without end.
 */
#include "platform/PlaySound.h"

#include <string>

namespace {
// Everything runs on the one user-interface thread, so a plain pointer is enough.
platform::SoundPlayer* g_player = nullptr;

class ThroughPlaySound final : public platform::SoundPlayer {
public:
    bool Play(std::string_view sound, win::DWORD flags) override
    {
        const std::string name(sound);
        return PlaySoundA(name.c_str(), nullptr, flags) != win::FALSE;
    }
    void Prepare() override
    {
        if (g_player != nullptr) {
            g_player->Prepare();
        }
    }
    void Rest() override
    {
        if (g_player != nullptr) {
            g_player->Rest();
        }
    }
};
} // namespace

platform::SoundPlayer& platform::InstalledSoundPlayer()
{
    static ThroughPlaySound player;
    return player;
}

platform::SoundPlayer* platform::InstallSoundPlayer(SoundPlayer* player)
{
    // The player is not owned: it must outlive its installation.
    SoundPlayer* previous = g_player;
    g_player = player;
    return previous;
}

win::BOOL PlaySoundA(const char* sound, HMODULE /*module*/, win::DWORD flags)
{
    if (g_player == nullptr || sound == nullptr) {
        return win::FALSE;
    }
    return g_player->Play(sound, flags) ? win::TRUE : win::FALSE;
}
