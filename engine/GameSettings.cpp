#include "engine/GameSettings.h"

#include "platform/PlaySound.h"

void engine::RequestSound(const CGameSettings& settings, const CString& sound)
{
    if (settings.m_bSound != 0) {
        PlaySoundA(sound.GetString(), nullptr, SND_FILENAME | SND_ASYNC);
    }
}
