#pragma once
// The magic wand's fills over bits, one a pixel, 64 pixels of a row to a word. The contiguous
// fill keeps which pixels are open (pass the test and are not filled yet) and which are
// filled; it tests a word of pixels when it first reads the word, so only the pixels next to
// what it fills are tested, each once, and finds the ends of runs a word at a time. The filled
// bits are then written into a mask of the rectangle they cover, with no full-size mask made,
// cleared or cropped.
#include "platform/geom2d/O2DScanlineFill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace WandBits {

// 0xFF in byte i for each bit i of the index.
inline constexpr auto kByteSpread = [] {
    std::array<std::uint64_t, 256> spread{};
    for (size_t b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if ((b >> i) & 1) spread[b] |= std::uint64_t(0xFF) << (8 * i);
    return spread;
}();

// Sets to value the samples (of type M) of a mask row whose pixels' bits are set, bit i
// standing for pixel x + i. The row holds pixels [first, end) from `row` on and is 0 where no
// bit is set; every set bit's pixel lies in it.
template <class M>
void Write(std::uint64_t bits, LONG x, BYTE* row, LONG first, LONG end, M value)
{
    if constexpr (sizeof(M) == 1) {
        if (bits == ~std::uint64_t(0)) {
            std::memset(row + (x - first), value, 64);
            return;
        }
    }
    for (int g = 0; g < 64; g += 8) {
        std::uint64_t group = (bits >> g) & 0xFF;
        if (!group) continue;
        const LONG at = x + g;
        if constexpr (sizeof(M) == 1) {
            // Eight samples at once where all eight lie in the row; the unset ones stay 0.
            if (at >= first && at + 8 <= end) {
                const std::uint64_t samples = kByteSpread[group] & (value * std::uint64_t(0x0101010101010101));
                std::memcpy(row + (at - first), &samples, sizeof samples);
                continue;
            }
        }
        for (; group; group &= group - 1)
            std::memcpy(row + std::int64_t(at + std::countr_zero(group) - first) * std::int64_t(sizeof(M)), &value,
                        sizeof(M));
    }
}

} // namespace WandBits

// The contiguous fill of an area (coordinates from its top-left). PassBits(y, x, count) answers
// which of the count (at most 64) pixels from (x, y) on pass the test, pixel x + i in bit i.
template <class PassBits>
class CWandFill {
public:
    CWandFill(const PassBits& passBits, CSize size)
        : m_passBits(passBits), m_size(size), m_wordsPerRow((std::int64_t(size.cx) + 63) / 64)
    {
        const size_t words = size_t(m_wordsPerRow * size.cy);
        m_open.reset(new (std::nothrow) std::uint64_t[words]);
        m_filled.reset(new (std::nothrow) std::uint64_t[words]);
        m_tested.reset(new (std::nothrow) bool[words]());
    }
    // False when the bits could not be allocated.
    bool Ready() const { return m_open && m_filled && m_tested; }

    // A row as O2DScanlineFill sees it.
    class CRow {
    public:
        CRow(CWandFill& fill, LONG y) : m_fill(fill), m_y(y), m_firstWord(std::int64_t(y) * fill.m_wordsPerRow) {}

        bool IsOpen(LONG x) const { return (Open(x >> 6) >> (x & 63)) & 1; }
        LONG FirstClosed(LONG x, LONG end) const
        {
            for (; x < end; x = (x | 63) + 1)
                if (const std::uint64_t closed = ~Open(x >> 6) >> (x & 63))
                    return std::min<LONG>(x + std::countr_zero(closed), end);
            return end;
        }
        LONG FirstOpen(LONG x, LONG end) const
        {
            for (; x < end; x = (x | 63) + 1)
                if (const std::uint64_t open = Open(x >> 6) >> (x & 63))
                    return std::min<LONG>(x + std::countr_zero(open), end);
            return end;
        }
        LONG RunStart(LONG x, LONG first) const
        {
            while (x > first) {
                const LONG left = x - 1; // the pixel before the run found so far
                const std::uint64_t closed = ~Open(left >> 6) & (~std::uint64_t(0) >> (63 - (left & 63)));
                if (closed) return std::max<LONG>((left | 63) - std::countl_zero(closed) + 1, first);
                x = left & ~63;
            }
            return first;
        }
        void Fill(LONG left, LONG right)
        {
            m_fill.m_bounds |= CRect(left, m_y, right + 1, m_y + 1);
            const LONG firstWord = left >> 6, lastWord = right >> 6;
            for (LONG k = firstWord; k <= lastWord; ++k) {
                std::uint64_t bits = ~std::uint64_t(0);
                if (k == firstWord) bits &= ~std::uint64_t(0) << (left & 63);
                if (k == lastWord) bits &= ~std::uint64_t(0) >> (63 - (right & 63));
                m_fill.m_open[size_t(m_firstWord + k)] &= ~bits;
                m_fill.m_filled[size_t(m_firstWord + k)] |= bits;
            }
        }

    private:
        std::uint64_t Open(LONG k) const { return m_fill.Open(size_t(m_firstWord + k), m_y, k); }

        CWandFill& m_fill;
        const LONG m_y;
        const std::int64_t m_firstWord;
    };
    CRow Row(LONG y) { return CRow(*this, y); }

    // Fills from the seed; answers the rectangle of the pixels filled.
    CRect Run(CPoint seed)
    {
        O2DScanlineFill(CRect(CPoint(0, 0), m_size), seed, *this);
        return m_bounds;
    }

    // Sets to value the samples of the filled pixels in a mask that is 0 and whose pixel (0, 0)
    // lies at `origin`; it holds the filled rectangle.
    template <class M>
    void WriteMask(BYTE* mask, std::int64_t stride, CPoint origin, LONG maskWidth, M value) const
    {
        for (LONG y = m_bounds.top; y < m_bounds.bottom; ++y) {
            BYTE* const row = mask + std::int64_t(y - origin.y) * stride;
            const std::int64_t firstWord = std::int64_t(y) * m_wordsPerRow;
            for (LONG k = m_bounds.left >> 6; k <= (m_bounds.right - 1) >> 6; ++k) {
                const size_t i = size_t(firstWord + k);
                if (m_tested[i] && m_filled[i])
                    WandBits::Write(m_filled[i], k * 64, row, origin.x, origin.x + maskWidth, value);
            }
        }
    }

private:
    // Word i (word k of row y), its pixels tested the first time.
    std::uint64_t Open(size_t i, LONG y, LONG k)
    {
        if (!m_tested[i]) {
            m_open[i] = m_passBits(y, k * 64, int(std::min<std::int64_t>(64, m_size.cx - std::int64_t(k) * 64)));
            m_filled[i] = 0;
            m_tested[i] = true;
        }
        return m_open[i];
    }

    const PassBits& m_passBits;
    const CSize m_size;
    const std::int64_t m_wordsPerRow;
    // Per word; a word not tested yet holds no filled pixel, whatever its bits say.
    std::unique_ptr<std::uint64_t[]> m_open, m_filled;
    std::unique_ptr<bool[]> m_tested;
    CRect m_bounds; // of the pixels filled
};
