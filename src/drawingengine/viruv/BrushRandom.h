#pragma once
// The random numbers of one brush: uniform integers 0 to 32767 from a linear congruential
// generator that each brush owns, so strokes repeat exactly for a given seed and brushes
// do not disturb each other.
#include <cstdint>

class CBrushRandom {
public:
    static constexpr int kMax = 32767;
    explicit CBrushRandom(std::uint32_t seed = 1) : m_state(seed) {}
    void Seed(std::uint32_t seed) { m_state = seed; }
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state;
};
