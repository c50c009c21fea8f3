#pragma once
// A test of 4-byte pixels against an inclusive range per byte, for the contiguous fills' inner
// loops: a byte v passes when (v - lower) <= (upper - lower) without sign, so four pixels are
// tested at once with vector subtraction and comparison, and one pixel with the same
// arithmetic. An alpha byte that must not be 0 has the range [1, 255].
#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <cstring>

class O2DByteRanges {
public:
    // Ranges per byte of the pixel; a range whose lower end lies above its upper end passes
    // nothing, and so does a default one.
    O2DByteRanges() = default;
    O2DByteRanges(const std::array<int, 4>& lower, const std::array<int, 4>& upper) : m_empty(false)
    {
        for (size_t k = 0; k < 4; ++k) {
            m_empty |= lower[k] > upper[k];
            m_lower[k] = BYTE(lower[k]);
            m_span[k] = BYTE(upper[k] - lower[k]);
        }
        for (int i = 0; i < 16; ++i) {
            m_lower4[i] = m_lower[size_t(i % 4)];
            m_span4[i] = m_span[size_t(i % 4)];
        }
    }

    bool Within(const BYTE* p) const
    {
        bool within = !m_empty;
        for (size_t k = 0; k < 4; ++k) within &= BYTE(p[k] - m_lower[k]) <= m_span[k];
        return within;
    }

    // Whether all of the four pixels from p on pass.
    bool AllWithin4(const BYTE* p) const
    {
        Bytes16 v;
        std::memcpy(&v, p, sizeof v);
        const Bytes16 passed = Bytes16(Bytes16(v - m_lower4) <= m_span4);
        std::uint64_t halves[2];
        std::memcpy(halves, &passed, sizeof halves);
        return !m_empty && (halves[0] & halves[1]) == ~std::uint64_t(0);
    }

    // The lower ends and the widths (upper - lower) of the four ranges, byte k of the pixel in
    // byte k, for kernels that test many pixels at once; PassesNothing as for a default test.
    std::uint32_t PackedLower() const { return Packed(m_lower); }
    std::uint32_t PackedSpan() const { return Packed(m_span); }
    bool PassesNothing() const { return m_empty; }

private:
    static std::uint32_t Packed(const std::array<BYTE, 4>& bytes)
    {
        std::uint32_t v;
        std::memcpy(&v, bytes.data(), sizeof v);
        return v;
    }

    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    std::array<BYTE, 4> m_lower{}, m_span{};
    Bytes16 m_lower4{}, m_span4{};
    bool m_empty = true;
};
