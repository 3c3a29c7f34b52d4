/*
 * Asks the connected player for the sounds a play's steps call for, and keeps it ready or resting
 * through m_ready, which Connect and Follow share.
 */
#include "engine/GameSounds.h"

namespace engine {

void GameSounds::Play(const CGameSettings& settings, const PlayOutcome& play, bool acted) const
{
    // Request uses m_sink unchecked, so this test must come before any call to it.
    if (m_sink == nullptr || settings.m_bSound == 0) {
        return;
    }
    for (const StepOutcome& step : play.Steps()) {
        for (int row = 0; row < step.RowsCleared(); ++row) {
            Request(settings.m_strAddWav);
        }
        if (step.speedRaised) {
            Request(settings.m_strPassWav);
        }
        if (step.ended) {
            Request(settings.m_strOverWav);
        }
    }
    if (acted) {
        Request(settings.m_strOperWav);
    }
}

void GameSounds::Connect(platform::SoundPlayer* sink)
{
    if (m_sink != nullptr && m_ready) {
        m_sink->Rest();
    }
    m_sink = sink;
    // The new player has been told nothing yet, so the next Follow prepares it if a game with
    // sound is running.
    m_ready = false;
}

void GameSounds::Follow(const CGameSettings& settings, bool running)
{
    const bool ready = running && settings.m_bSound != 0;
    if (m_sink == nullptr || ready == m_ready) {
        return;
    }
    m_ready = ready;
    if (ready) {
        m_sink->Prepare();
    } else {
        m_sink->Rest();
    }
}

void GameSounds::Request(const CString& sound) const
{
    m_sink->Play(sound.GetString(), SND_FILENAME | SND_ASYNC);
}

} // namespace engine
