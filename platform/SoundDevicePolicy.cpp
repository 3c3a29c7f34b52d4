/*
 * Records when the device opened, last played and last rested, and works out from those moments
 * when it has been quiet long enough to close.
 */
#include "platform/SoundDevicePolicy.h"

#include <algorithm>

namespace platform {

void SoundDevicePolicy::Rest(Clock::time_point now)
{
    m_prepared = false;
    m_restedAt = now;
}

void SoundDevicePolicy::Opened(Clock::time_point now)
{
    m_open = true;
    m_quietFrom = now;
}

void SoundDevicePolicy::Playing(Clock::time_point now, Clock::duration length)
{
    m_quietFrom = now + length;
}

std::optional<SoundDevicePolicy::Clock::time_point> SoundDevicePolicy::CloseTime() const
{
    if (!m_open || m_prepared) {
        return std::nullopt;
    }
    // Quiet from 10 s, a Rest at 12 s and a quiet time of 5 s give 17 s.
    return std::max(m_quietFrom, m_restedAt) + m_quiet;
}

bool SoundDevicePolicy::MayClose(Clock::time_point now) const
{
    const std::optional<Clock::time_point> at = CloseTime();
    return at && now >= *at;
}

} // namespace platform
