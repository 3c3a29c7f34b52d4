#include "replay/SoundLog.h"

namespace replay {

bool SoundLog::Play(std::string_view sound, win::DWORD flags)
{
    m_names.emplace_back(sound);
    return m_next != nullptr && m_next->Play(sound, flags);
}

} // namespace replay
