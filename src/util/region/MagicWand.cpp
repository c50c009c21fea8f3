// The magic wand: selects the pixels of a source whose colour lies within a tolerance of a
// seed pixel's colour, connected to the seed or anywhere, optionally with a softened edge.
// Coordinates are 32-bit, so sources of any width work.
#include "src/util/region/Region.h"

#include "platform/common/Assert.h"
#include "platform/geom2d/O2DByteRanges.h"
#include "platform/win/Debug.h"
#include "src/util/region/ByteRangeBits.h"
#include "src/util/region/MaskPixels.h"
#include "src/util/region/WandFill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace {
void ReportSelection(int line)
{
    if (OCAssertFailed("Verify failed", "VirUV", "Selection", line)) DebugBreakIfAttached();
}

std::int64_t Word(const BYTE* p, int index)
{
    std::uint16_t v;
    std::memcpy(&v, p + 2 * index, 2);
    return v;
}

template <class T>
T LoadSample(const BYTE* p, int index)
{
    T v;
    std::memcpy(&v, p + sizeof(T) * size_t(index), sizeof(T));
    return v;
}

// Whether a sample of type T lies within [lower, upper]: a table for bytes, two comparisons
// for words.
template <class T>
class CSampleRange {
public:
    CSampleRange(std::int64_t lower, std::int64_t upper) : m_lower(lower), m_upper(upper) {}
    bool operator()(T v) const { return v >= m_lower && v <= m_upper; }

private:
    std::int64_t m_lower, m_upper;
};

template <>
class CSampleRange<std::uint8_t> {
public:
    CSampleRange(std::int64_t lower, std::int64_t upper)
    {
        for (int v = 0; v < 256; ++v) m_within[size_t(v)] = v >= lower && v <= upper;
    }
    bool operator()(std::uint8_t v) const { return m_within[v]; }

private:
    std::array<bool, 256> m_within;
};

// The pixel tests of the wand, one type for each source layout, so that the fill's loops see
// the test of the layout they run over. Each answers for the pixel at the given address.

// One sample of type T per pixel within its range.
template <class T>
struct GreyTest {
    static constexpr int kBytes = sizeof(T);
    CSampleRange<T> range;
    bool operator()(const BYTE* p) const { return range(LoadSample<T>(p, 0)); }
};

// Samples of type T, alpha last, from an opaque seed: alpha is not 0 and each of the first
// Colours samples lies within its range (a channel that takes no part has the full range).
template <class T, int Samples, int Colours>
struct OpaqueTest {
    static constexpr int kBytes = sizeof(T) * Samples;
    std::array<CSampleRange<T>, Colours> ranges;
    bool operator()(const BYTE* p) const
    {
        bool within = LoadSample<T>(p, Samples - 1) != 0;
#pragma GCC unroll 3
        for (int c = 0; c < Colours; ++c) within &= ranges[size_t(c)](LoadSample<T>(p, c));
        return within;
    }
};

// OpaqueTest<BYTE, 4, 3> as ranges of the four bytes (alpha's is [1, 255]), so that runs of
// pixels are tested several at a time (ByteRangeBits).
struct OpaqueBgraTest {
    static constexpr int kBytes = 4;
    O2DByteRanges ranges;
    bool operator()(const BYTE* p) const { return ranges.Within(p); }
};

// From a transparent seed: exactly the pixels whose alpha (the last of Samples) is 0.
template <class T, int Samples>
struct TransparentTest {
    static constexpr int kBytes = sizeof(T) * Samples;
    bool operator()(const BYTE* p) const { return LoadSample<T>(p, Samples - 1) == 0; }
};

// Other layouts: the pixel's first byte within its range; kBytes 0 means the pixel size is
// the source's.
struct FirstByteTest {
    static constexpr int kBytes = 0;
    CSampleRange<std::uint8_t> range;
    bool operator()(const BYTE* p) const { return range(p[0]); }
};

// Colour and grey-and-alpha pixels of type T with Samples samples, Colours of them tested.
template <class T, int Samples, int Colours, class State, class Visit>
auto VisitAlphaTest(const State& w, const std::int64_t* lower, const std::int64_t* upper, Visit&& visit)
{
    if (w.seedTransparent) return visit(TransparentTest<T, Samples>{});
    if constexpr (std::is_same_v<T, std::uint8_t> && Samples == 4) {
        std::array<int, 4> low{0, 0, 0, 1}, high{255, 255, 255, 255};
        for (size_t c = 0; c < 3; ++c)
            if (w.testChannel[c]) low[c] = int(lower[c]), high[c] = int(upper[c]);
        return visit(OpaqueBgraTest{O2DByteRanges(low, high)});
    }
    const auto range = [&](size_t c) {
        const bool tested = Colours == 1 || w.testChannel[c];
        return tested ? CSampleRange<T>(lower[c], upper[c]) : CSampleRange<T>(0, sizeof(T) == 1 ? 255 : 65535);
    };
    if constexpr (Colours == 1)
        return visit(OpaqueTest<T, Samples, Colours>{{range(0)}});
    else
        return visit(OpaqueTest<T, Samples, Colours>{{range(0), range(1), range(2)}});
}

// Calls visit with the test of the recorded source layout and bounds.
template <class State, class Visit>
auto VisitWandTest(const State& w, Visit&& visit)
{
    using Byte = std::uint8_t;
    using Word = std::uint16_t;
    const int bpp = w.bytesPerPixel;
    if (w.colourOrder == Kernel::ColourOrder::Grey && bpp == 1) return visit(GreyTest<Byte>{{w.lower, w.upper}});
    if (w.colourOrder == Kernel::ColourOrder::Grey && bpp == 2) return visit(GreyTest<Word>{{w.lower, w.upper}});
    if (w.colourOrder == Kernel::ColourOrder::GreyAlpha && bpp == 2)
        return VisitAlphaTest<Byte, 2, 1>(w, &w.lower, &w.upper, visit);
    if (w.colourOrder == Kernel::ColourOrder::GreyAlpha && bpp == 4)
        return VisitAlphaTest<Word, 2, 1>(w, &w.lower, &w.upper, visit);
    if (bpp == 4) return VisitAlphaTest<Byte, 4, 3>(w, w.channelLower, w.channelUpper, visit);
    if (bpp == 8) return VisitAlphaTest<Word, 4, 3>(w, w.channelLower, w.channelUpper, visit);
    return visit(FirstByteTest{{w.lower, w.upper}});
}

// Asks for the cache lines of the bytes from p on, so that a later read finds them there.
void Prefetch(const BYTE* p, std::int64_t bytes)
{
    for (std::int64_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

// Which of the count (at most 64) pixels from p on, bytes apart, pass the test, as bits.
template <class Test>
std::uint64_t PassBits(const Test& test, const BYTE* p, int count, std::int64_t bytes)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= std::uint64_t(test(p + i * bytes)) << i;
    return bits;
}
std::uint64_t PassBits(const OpaqueBgraTest& test, const BYTE* p, int count, std::int64_t)
{
    return ByteRangeBits(test.ranges, p, count);
}

// Writes value into a mask of the area for every pixel that passes the test (the global wand).
template <class M, class RowBits>
void WriteMatching(const RowBits& passBits, CSize size, BYTE* mask, std::int64_t stride, M value)
{
    for (LONG y = 0; y < size.cy; ++y)
        for (LONG x = 0; x < size.cx; x += 64)
            WandBits::Write(passBits(y, x, int(std::min<LONG>(64, size.cx - x))), x, mask + y * stride, 0, size.cx,
                            value);
}
} // namespace

bool CRegion::MagicWand(CPoint seed, int tolerance, bool antialias, bool contiguous, const Kernel::CBaseBitmap* source,
                        const CRect& clip, CSize sourceSize, BYTE fillValue, int bitDepth, int channelFlags)
{
    m_wand.fillValue = fillValue;
    m_wand.clip = clip;
    const CRect area = clip & CRect(CPoint(0, 0), sourceSize);
    if (!area.PtInRect(seed) || !source || !source->HasPixels()) return false;
    // The source's pixel (0, 0) lies at the clip's top-left; it must cover the whole area.
    if (area.right - clip.left > source->Width() || area.bottom - clip.top > source->Height()) return false;
    Empty();
    m_bitDepth = bitDepth;

    WandState& w = m_wand;
    w.bytesPerPixel = source->GetBytesPerPixel();
    w.colourOrder = source->GetColourOrder();
    w.stride = source->GetBytesPerScanline();
    w.pixels = source->GetBits();
    w.seedTransparent = false;
    const BYTE* p = source->GetBits(CPoint(seed.x - clip.left, seed.y - clip.top));
    const auto setBounds = [&](std::int64_t v, std::int64_t t, std::int64_t max, std::int64_t& lo, std::int64_t& hi) {
        lo = std::max<std::int64_t>(v - t, 0);
        hi = std::min<std::int64_t>(v + t, max);
    };
    const std::int64_t t = tolerance;
    if (w.colourOrder == Kernel::ColourOrder::Grey) {
        if (w.bytesPerPixel == 1)
            setBounds(p[0], t, 255, w.lower, w.upper);
        else if (w.bytesPerPixel == 2)
            setBounds(Word(p, 0), 257 * t, 65535, w.lower, w.upper);
        else
            ReportSelection(1251);
    } else if (w.colourOrder == Kernel::ColourOrder::GreyAlpha) {
        if (w.bytesPerPixel == 2) {
            setBounds(p[0], t, 255, w.lower, w.upper);
            w.seedTransparent = p[1] == 0;
        } else if (w.bytesPerPixel == 4) {
            setBounds(Word(p, 0), 257 * t, 65535, w.lower, w.upper);
            w.seedTransparent = Word(p, 1) == 0;
        } else {
            ReportSelection(1275);
        }
    } else if (w.bytesPerPixel == 4 || w.bytesPerPixel == 8) {
        const bool wide = w.bytesPerPixel == 8;
        for (int c = 0; c < 3; ++c)
            setBounds(wide ? Word(p, c) : p[c], wide ? 257 * t : t, wide ? 65535 : 255, w.channelLower[c],
                      w.channelUpper[c]);
        w.seedTransparent = (wide ? Word(p, 3) : p[3]) == 0;
    } else {
        setBounds(p[0], t, 255, w.lower, w.upper);
    }
    w.testChannel[2] = (channelFlags & 1) != 0;
    w.testChannel[1] = (channelFlags & 2) != 0;
    w.testChannel[0] = (channelFlags & 4) != 0;

    // The contiguous fill's mask covers the rectangle of the pixels it fills, unless the edge is
    // softened (which reaches past them); the global wand's, and the mask of a fill value of 0,
    // which selects nothing, cover the area.
    const bool fillsRectangle = contiguous && !antialias && fillValue != 0;
    const BYTE* const pixels = w.pixels + std::int64_t(area.top - clip.top) * w.stride +
                               std::int64_t(area.left - clip.left) * w.bytesPerPixel;
    Kernel::CPtr<LockedBitmap> mask;
    CPoint maskAt = area.TopLeft();
    VisitWandTest(w, [&](const auto& test) {
        using Test = std::decay_t<decltype(test)>;
        const std::int64_t bytes = Test::kBytes ? Test::kBytes : w.bytesPerPixel;
        const std::int64_t stride = w.stride;
        const auto passBits = [&test, pixels, stride, bytes](LONG y, LONG x, int count) {
            return PassBits(test, pixels + y * stride + x * bytes, count, bytes);
        };
        // The contiguous fill reads the same pixels of the rows above and below next: they are
        // fetched meanwhile.
        const auto fillBits = [&passBits, pixels, stride, bytes, height = area.Height()](LONG y, LONG x, int count) {
            const BYTE* const p = pixels + y * stride + x * bytes;
            if (y > 0) Prefetch(p - stride, count * bytes);
            if (y + 1 < height) Prefetch(p + stride, count * bytes);
            return passBits(y, x, count);
        };
        const auto write = [&](const auto& writeAs) {
            if (bitDepth == 16)
                writeAs(std::uint16_t(fillValue * 257u));
            else
                writeAs(fillValue);
        };
        if (!contiguous || fillValue == 0) {
            mask = NewMaskBitmap(area.Width(), area.Height(), 0, bitDepth);
            if (mask && fillValue != 0)
                write([&](auto value) {
                    WriteMatching(passBits, area.Size(), mask->GetBits(), mask->GetBytesPerScanline(), value);
                });
            return;
        }
        CWandFill fill(fillBits, area.Size());
        if (!fill.Ready()) return;
        const CRect filled = fill.Run(CPoint(seed.x - area.left, seed.y - area.top));
        const CRect placed = fillsRectangle ? filled : CRect(CPoint(0, 0), area.Size());
        mask = NewMaskBitmap(placed.Width(), placed.Height(), 0, bitDepth);
        if (!mask) return;
        write([&](auto value) {
            fill.WriteMask(mask->GetBits(), mask->GetBytesPerScanline(), placed.TopLeft(), placed.Width(), value);
        });
        maskAt += placed.TopLeft();
    });
    InstallMask(mask);
    if (!m_mask) return false;
    Offset(maskAt);
    if (antialias) {
        if (m_bitDepth == 8 || m_bitDepth == 16)
            AntialiasWand(*source);
        else
            ReportSelection(1351);
    }
    if (!fillsRectangle) CropToContent();
    InvalidateEdges();
    return true;
}

bool CRegion::MatchesWandPixel(LONG x, LONG y) const
{
    const WandState& w = m_wand;
    const BYTE* p = w.pixels + std::int64_t(y - w.clip.top) * w.stride + std::int64_t(x - w.clip.left) * w.bytesPerPixel;
    return VisitWandTest(w, [&](const auto& test) { return test(p); });
}

void CRegion::SetWandPixel(LONG x, LONG y)
{
    const CRect bounds = GetBounds();
    WriteMaskSample(*m_mask, x - bounds.left, y - bounds.top,
                    m_bitDepth == 16 ? m_wand.fillValue * 257u : m_wand.fillValue);
}

// Softens the edge: unselected pixels next to fully selected ones get a value that falls
// with their colour's distance from the tolerance range.
void CRegion::AntialiasWand(const Kernel::CBaseBitmap& source)
{
    const bool sixteen = m_bitDepth == 16;
    if (source.GetBitsPerChannel() != (sixteen ? 16 : 8)) {
        ReportSelection(sixteen ? 1454 : 1360);
        return;
    }
    const int bpp = source.GetBytesPerPixel();
    const bool sizeOk = sixteen ? (bpp == 2 || bpp == 4 || bpp == 8) : (bpp == 1 || bpp == 2 || bpp == 4);
    if (!sizeOk) {
        ReportSelection(sixteen ? 1461 : 1367);
        return;
    }
    const CRegion copy(*this);
    const LockedBitmap& filled = *copy.m_mask;
    const unsigned full = GetMaxValue();
    const int w = filled.Width(), h = filled.Height();
    // Positions outside the copy read as the nearest edge pixel.
    const auto filledAt = [&](int x, int y) {
        return ReadMaskSample(filled, std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    };
    const bool colour = bpp == (sixteen ? 8 : 4);
    const std::int64_t reach = sixteen ? 32768 : 128;
    for (int y = 0; y < h && y < source.Height(); ++y)
        for (int x = 0; x < w && x < source.Width(); ++x) {
            if (ReadMaskSample(*m_mask, x, y) != 0) continue;
            bool nearFull = false;
            for (int dy = -1; dy <= 1 && !nearFull; ++dy)
                for (int dx = -1; dx <= 1 && !nearFull; ++dx) nearFull = filledAt(x + dx, y + dy) == full;
            if (!nearFull) continue;
            const BYTE* p = source.GetBits(CPoint(x, y));
            const auto sample = [&](int c) { return sixteen ? Word(p, c) : std::int64_t(p[c]); };
            std::int64_t n;
            if (colour) {
                std::int64_t fromLower = 0, fromUpper = 0;
                for (int c = 0; c < 3; ++c) {
                    fromLower = std::max(fromLower, std::abs(sample(c) - m_wand.channelLower[c]));
                    fromUpper = std::max(fromUpper, std::abs(sample(c) - m_wand.channelUpper[c]));
                }
                n = std::min(fromLower, fromUpper);
            } else {
                n = std::min(std::abs(sample(0) - m_wand.lower), std::abs(sample(0) - m_wand.upper));
            }
            const std::int64_t value = n >= reach ? 0 : std::int64_t(full) - n * full / (reach - 1);
            WriteMaskSample(*m_mask, x, y, unsigned(value));
        }
}
