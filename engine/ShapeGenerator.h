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
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state = 1;
};

} // namespace engine
