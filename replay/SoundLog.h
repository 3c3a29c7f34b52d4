#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlaySound.h"

namespace replay {

// Asks the next player for each sound and writes down every name asked for; with no next
// player it only writes them down (a replay plays no sound). A game asks for the same sound
// over and over (every key press sounds), so the log keeps runs of one name with a count,
// each name once: a long game's log stays small.
class SoundLog final : public platform::SoundPlayer {
public:
    explicit SoundLog(platform::SoundPlayer* next = nullptr) : m_next(next) { }
    bool Play(std::string_view sound, win::DWORD flags) override;
    // Not sounds, so not written down; the next player gets ready and rests as it would
    // without the log in between.
    void Prepare() override
    {
        if (m_next != nullptr) {
            m_next->Prepare();
        }
    }
    void Rest() override
    {
        if (m_next != nullptr) {
            m_next->Rest();
        }
    }

    // Every name asked for, in order, a call each; stops early when `visit` answers false.
    // Answers whether it went through them all.
    bool ForEach(const std::function<bool(std::string_view)>& visit) const;
    std::uint64_t Count() const { return m_count; }

    // Every name asked for, in order, spelt out: only for a short log.
    std::vector<std::string> Names() const;

private:
    struct Run {
        std::uint32_t name = 0; // in m_names
        std::uint32_t count = 0;
    };

    platform::SoundPlayer* m_next;
    std::vector<std::string> m_names;
    std::vector<Run> m_runs;
    std::uint64_t m_count = 0;
};

} // namespace replay
