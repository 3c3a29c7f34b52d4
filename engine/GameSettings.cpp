/*
 * Asks the connected player for a sound, unless sound is switched off.
 */
#include "engine/GameSettings.h"

void engine::SoundOutlet::Request(const CGameSettings& settings, const CString& sound) const
{
    if (settings.m_bSound != 0 && m_sink != nullptr) {
        m_sink->Play(sound.GetString(), SND_FILENAME | SND_ASYNC);
    }
}
