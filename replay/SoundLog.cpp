/*
 * Keeps sound requests as runs that index an append-only name list: Play lengthens the newest run
 * or opens another, then passes the request on, and ForEach unrolls the runs in order.
 */
#include "replay/SoundLog.h"

#include <algorithm>
#include <limits>

namespace replay {

bool SoundLog::Play(std::string_view sound, win::DWORD flags)
{
    // back() needs an element, so emptiness is tested first; a full counter opens another run of
    // the same name rather than wrapping.
    if (m_runs.empty() || m_names[m_runs.back().name] != sound
        || m_runs.back().count == std::numeric_limits<std::uint32_t>::max()) {
        const auto index = static_cast<std::size_t>(
            std::find(m_names.begin(), m_names.end(), sound) - m_names.begin());
        if (index == m_names.size()) {
            m_names.emplace_back(sound);
        }
        // Starts at 0 because the increment below counts this request: A, A, B, A gives runs
        // {0,2}, {1,1}, {0,1}.
        m_runs.push_back({static_cast<std::uint32_t>(index), 0});
    }
    ++m_runs.back().count;
    ++m_count;
    return m_next != nullptr && m_next->Play(sound, flags);
}

bool SoundLog::ForEach(const std::function<bool(std::string_view)>& visit) const
{
    for (const Run& run : m_runs) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            if (!visit(m_names[run.name])) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> SoundLog::Names() const
{
    std::vector<std::string> names;
    ForEach([&names](std::string_view name) {
        names.emplace_back(name);
        return true;
    });
    return names;
}

} // namespace replay
