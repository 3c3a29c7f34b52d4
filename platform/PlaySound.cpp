#include "platform/PlaySound.h"

namespace {
// Everything runs on the one user-interface thread, so a plain pointer is enough.
platform::SoundPlayer* g_player = nullptr;
} // namespace

platform::SoundPlayer* platform::InstallSoundPlayer(SoundPlayer* player)
{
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
