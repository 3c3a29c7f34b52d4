#pragma once

#include <cstdint>

namespace engine {

// The deal of pieces: a linear congruential generator that starts from 1 and is never
// seeded, so every game of every run deals the same sequence of shapes.
class ShapeGenerator {
public:
    // The next value, 0..32767.
    constexpr int Next()
    {
        ++m_dealt;
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    // How many values have been drawn: one a piece dealt. It plays no part in the deal.
    constexpr std::uint64_t Dealt() const { return m_dealt; }

private:
    std::uint32_t m_state = 1;
    std::uint64_t m_dealt = 0;
};

} // namespace engine
