// The magic wand: selects the pixels of a source whose colour lies within a tolerance of a
// seed pixel's colour, connected to the seed or anywhere, optionally with a softened edge.
// Coordinates are 32-bit, so sources of any width work.
#include "src/util/region/Region.h"

#include "platform/common/Assert.h"
#include "platform/geom2d/O2DByteRanges.h"
#include "platform/geom2d/O2DScanlineFill.h"
#include "platform/win/Debug.h"
#include "src/util/region/MaskPixels.h"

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
// pixels are tested four at a time.
struct OpaqueBgraTest {
    static constexpr int kBytes = 4;
    O2DByteRanges ranges;
    bool operator()(const BYTE* p) const { return ranges.Within(p); }
    bool AllPass4(const BYTE* p) const { return ranges.AllWithin4(p); }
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

// Where the fill area's pixels and mask samples lie.
struct WandGeometry {
    const BYTE* source;        // the source pixel at the area's top-left
    std::int64_t sourceStride; // bytes
    int pixelBytes;
    BYTE* mask; // the mask sample at the area's top-left
    std::int64_t maskStride;
    CPoint origin; // the area's top-left
};

// The wand's fill: the area's rows as O2DScanlineFill sees them. A pixel is open while its
// mask sample is 0 and it passes the test; spans are filled with the fill value, and the
// rectangle they cover is kept, so that the mask is cropped without reading it again. M is
// the mask sample type.
template <class Test, class M>
class CSelectionFillAlgorithm {
public:
    CSelectionFillAlgorithm(const Test& test, const WandGeometry& g, M value) : m_test(test), m_g(g), m_value(value) {}

    // One row; it holds copies of the positions its loops read, so that they stay in registers.
    class CRow {
    public:
        CRow(CSelectionFillAlgorithm& fill, LONG y)
            : m_filled(fill.m_filled), m_y(y), m_test(fill.m_test), m_source(fill.m_g.source + std::int64_t(y - fill.m_g.origin.y) * fill.m_g.sourceStride),
              m_mask(fill.m_g.mask + std::int64_t(y - fill.m_g.origin.y) * fill.m_g.maskStride),
              m_left(fill.m_g.origin.x), m_pixelBytes(Test::kBytes ? Test::kBytes : fill.m_g.pixelBytes),
              m_value(fill.m_value)
        {
        }
        bool IsOpen(LONG x) const
        {
            const std::int64_t i = x - m_left;
            return LoadSample<M>(m_mask, int(i)) == 0 && m_test(m_source + i * m_pixelBytes);
        }
        // Tests four pixels at a time where the test can.
        LONG FirstClosed(LONG x, LONG end) const
            requires requires(const Test& test, const BYTE* p) { test.AllPass4(p); }
        {
            for (;; ++x) {
                while (x + 4 <= end && MaskClear4(x) && m_test.AllPass4(m_source + (x - m_left) * Test::kBytes)) x += 4;
                if (x >= end || !IsOpen(x)) return x;
            }
        }
        // The first pixel of the run of open pixels that ends at x (open), first at the furthest.
        LONG RunStart(LONG x, LONG first) const
            requires requires(const Test& test, const BYTE* p) { test.AllPass4(p); }
        {
            for (;; --x) {
                while (x - 4 >= first && MaskClear4(x - 4) && m_test.AllPass4(m_source + (x - 4 - m_left) * Test::kBytes))
                    x -= 4;
                if (x <= first || !IsOpen(x - 1)) return x;
            }
        }
        // The first open pixel of [x, end), or end: the pixels filled already are passed four
        // at a time.
        LONG FirstOpen(LONG x, LONG end) const
        {
            for (;; ++x) {
                while (x + 4 <= end && MaskSet4(x)) x += 4;
                if (x >= end || IsOpen(x)) return x;
            }
        }
        void Fill(LONG left, LONG right)
        {
            m_filled |= CRect(left, m_y, right + 1, m_y + 1);
            BYTE* const first = m_mask + (left - m_left) * std::int64_t(sizeof(M));
            const std::int64_t count = std::int64_t(right) - left + 1;
            if constexpr (sizeof(M) == 1) {
                std::memset(first, m_value, size_t(count));
            } else {
                const M value = m_value;
                for (std::int64_t i = 0; i < count; ++i) std::memcpy(first + i * std::int64_t(sizeof(M)), &value, sizeof(M));
            }
        }
        // Sets every pixel of the row that passes the test (the global wand).
        void FillMatching(LONG width)
        {
            const M value = m_value;
            for (std::int64_t i = 0; i < width; ++i) {
                const M v = m_test(m_source + i * m_pixelBytes) ? value : M(0);
                std::memcpy(m_mask + i * std::int64_t(sizeof(M)), &v, sizeof(M));
            }
        }

    private:
        // Whether the mask samples of pixels x to x + 3 are all 0.
        bool MaskClear4(LONG x) const
        {
            using Four = std::conditional_t<sizeof(M) == 1, std::uint32_t, std::uint64_t>;
            Four samples;
            std::memcpy(&samples, m_mask + (x - m_left) * std::int64_t(sizeof(M)), sizeof samples);
            return samples == 0;
        }
        // Whether the mask samples of pixels x to x + 3 are all set.
        bool MaskSet4(LONG x) const
        {
            M samples[4];
            std::memcpy(samples, m_mask + (x - m_left) * std::int64_t(sizeof(M)), sizeof samples);
            return samples[0] && samples[1] && samples[2] && samples[3];
        }

        CRect& m_filled;
        const LONG m_y;
        const Test& m_test;
        const BYTE* const m_source;
        BYTE* const m_mask;
        const std::int64_t m_left;
        const std::int64_t m_pixelBytes;
        const M m_value;
    };
    CRow Row(LONG y) { return CRow(*this, y); }

    // Fills the area and answers the rectangle of the pixels set (relative to the area), or,
    // for the global wand, the whole area.
    CRect Run(const CRect& area, CPoint seed, bool contiguous)
    {
        if (contiguous) {
            O2DScanlineFill(area, seed, *this);
            return m_filled - area.TopLeft();
        }
        for (LONG y = area.top; y < area.bottom; ++y) Row(y).FillMatching(area.Width());
        return CRect(CPoint(0, 0), area.Size());
    }

private:
    CRect m_filled; // the spans filled
    Test m_test;
    WandGeometry m_g;
    M m_value;
};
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
    InstallMask(NewMaskBitmap(area.Width(), area.Height(), 0, bitDepth));
    if (!m_mask) return false;
    Offset(area.TopLeft());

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

    // A fill value of 0 selects nothing, and the mask is 0 already.
    CRect filled;
    if (fillValue != 0) {
        const WandGeometry g{w.pixels + std::int64_t(area.top - clip.top) * w.stride +
                                 std::int64_t(area.left - clip.left) * w.bytesPerPixel,
                             w.stride, w.bytesPerPixel, m_mask->GetBits(), m_mask->GetBytesPerScanline(),
                             area.TopLeft()};
        filled = VisitWandTest(w, [&](const auto& test) {
            using Test = std::decay_t<decltype(test)>;
            if (m_bitDepth == 16)
                return CSelectionFillAlgorithm<Test, std::uint16_t>(test, g, std::uint16_t(fillValue * 257u))
                    .Run(area, seed, contiguous);
            return CSelectionFillAlgorithm<Test, BYTE>(test, g, fillValue).Run(area, seed, contiguous);
        });
    }
    if (antialias) {
        if (m_bitDepth == 8 || m_bitDepth == 16)
            AntialiasWand(*source);
        else
            ReportSelection(1351);
    }
    // The contiguous fill's spans are all the mask holds, unless the edge was softened.
    CropTo(contiguous && !antialias ? filled : MaskContentBounds(*m_mask));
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
