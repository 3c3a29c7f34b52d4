#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/PlaySound.h"

namespace replay {

// Asks the next player for each sound and writes down every name asked for; with no next
// player it only writes them down (a replay plays no sound).
class SoundLog final : public platform::SoundPlayer {
public:
    explicit SoundLog(platform::SoundPlayer* next = nullptr) : m_next(next) { }
    bool Play(std::string_view sound, win::DWORD flags) override;
    const std::vector<std::string>& Names() const { return m_names; }

private:
    platform::SoundPlayer* m_next;
    std::vector<std::string> m_names;
};

} // namespace replay
