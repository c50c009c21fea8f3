// The magic wand: selects the pixels of a source whose colour lies within a tolerance of a
// seed pixel's colour, connected to the seed or anywhere, optionally with a softened edge.
// Coordinates are 32-bit, so sources of any width work.
#include "src/util/region/Region.h"

#include "platform/common/Assert.h"
#include "platform/geom2d/O2DFloodFill.h"
#include "platform/win/Debug.h"
#include "src/util/region/MaskPixels.h"

#include <algorithm>
#include <cstring>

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
} // namespace

// Fills through the region's wand test and set.
class CSelectionFillAlgorithm : public O2DFloodFill {
public:
    explicit CSelectionFillAlgorithm(CRegion& region) : m_region(region) {}

protected:
    bool IsFillable(LONG x, LONG y) override { return m_region.MatchesWandPixel(x, y); }
    void FillPixel(LONG x, LONG y) override { m_region.SetWandPixel(x, y); }

private:
    CRegion& m_region;
};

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

    if (contiguous) {
        CSelectionFillAlgorithm fill(*this);
        fill.SetRect(area);
        fill.DoFill(seed.x, seed.y);
    } else {
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                if (MatchesWandPixel(x, y)) SetWandPixel(x, y);
    }
    if (antialias) {
        if (m_bitDepth == 8 || m_bitDepth == 16)
            AntialiasWand(*source);
        else
            ReportSelection(1351);
    }
    CropToContent();
    InvalidateEdges();
    return true;
}

bool CRegion::MatchesWandPixel(LONG x, LONG y) const
{
    const WandState& w = m_wand;
    const BYTE* p = w.pixels + std::int64_t(y - w.clip.top) * w.stride + std::int64_t(x - w.clip.left) * w.bytesPerPixel;
    const auto within = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; };
    if (w.colourOrder == Kernel::ColourOrder::Grey && (w.bytesPerPixel == 1 || w.bytesPerPixel == 2))
        return within(w.bytesPerPixel == 1 ? p[0] : Word(p, 0), w.lower, w.upper);
    if (w.colourOrder == Kernel::ColourOrder::GreyAlpha && (w.bytesPerPixel == 2 || w.bytesPerPixel == 4)) {
        const bool narrow = w.bytesPerPixel == 2;
        const bool transparent = (narrow ? p[1] : Word(p, 1)) == 0;
        if (w.seedTransparent || transparent) return w.seedTransparent && transparent;
        return within(narrow ? p[0] : Word(p, 0), w.lower, w.upper);
    }
    if (w.bytesPerPixel == 4 || w.bytesPerPixel == 8) {
        const bool wide = w.bytesPerPixel == 8;
        const bool transparent = (wide ? Word(p, 3) : p[3]) == 0;
        if (w.seedTransparent || transparent) return w.seedTransparent && transparent;
        for (int c = 0; c < 3; ++c)
            if (w.testChannel[c] && !within(wide ? Word(p, c) : p[c], w.channelLower[c], w.channelUpper[c]))
                return false;
        return true;
    }
    return within(p[0], w.lower, w.upper);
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
