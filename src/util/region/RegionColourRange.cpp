// Colour-range operations: add to the selection the pixels of a source image whose colour
// lies within the range of the colours already selected, widened by a tolerance, anywhere
// (select similar) or 4-connected to the selection (grow).
#include "src/util/region/Region.h"

#include "platform/raster/filters/EffectFilter.h"
#include "src/util/region/MaskPixels.h"

#include <algorithm>
#include <cstring>

namespace {
// Also caps ColourChannels, so loops over the channels stay inside the RangeBounds arrays.
constexpr int kMaxColourChannels = 4;
// The growth's point stack starts with room for this many points.
constexpr size_t kPointStackSize = 65536;

// Reads the samples of a source pixel: colour channels first, alpha (when there is one) last.
class SourceReader {
public:
    // Keeps a reference, so the source bitmap must outlive the reader. m_bytes is computed from
    // m_layout and therefore has to stay declared after it.
    explicit SourceReader(const Kernel::CBaseBitmap& source)
        : m_source(source), m_layout(source.GetLayout()), m_bytes(m_layout.BytesPerSample())
    {
    }
    bool HasAlpha() const { return m_layout.HasAlpha(); }
    int ColourChannels() const { return std::min(m_layout.ColourChannels(), kMaxColourChannels); }
    // Takes source pixel coordinates, not document ones, and does no range check of its own, so
    // callers clip first. The channel counts samples: with 2-byte samples, channel 2 starts 4
    // bytes into the pixel.
    std::uint32_t Sample(LONG x, LONG y, int channel) const
    {
        const BYTE* p = m_source.GetBits(CPoint(x, y)) + channel * m_bytes;
        if (m_bytes == 1) return *p;
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    std::uint32_t Alpha(LONG x, LONG y) const { return Sample(x, y, m_layout.alphaIndex); }

private:
    const Kernel::CBaseBitmap& m_source;
    Kernel::PixelLayout m_layout;
    int m_bytes;
};

// Both bounds are inclusive. They are signed and wide so that subtracting the tolerance can go
// below zero before it is clamped. sampled stays false until a selected pixel has contributed its
// colour.
struct RangeBounds {
    std::int64_t lower[kMaxColourChannels];
    std::int64_t upper[kMaxColourChannels];
    bool sampled = false;
};

// The layouts the colour-range operations take, with the tolerance scale of their depth.
int ToleranceScale(const Kernel::CBaseBitmap& source)
{
    // The bits are per whole pixel, so 16 bits means 8-bit samples for grey with alpha but one
    // 16-bit sample for plain grey. Tolerances arrive in 8-bit steps: 10 becomes 2570 for 16-bit
    // samples. A result of 0 refuses the layout, and the callers then leave the region untouched.
    const int order = source.GetColourOrder(), bits = source.GetBitsPerPixel();
    const bool colour = order == Kernel::ColourOrder::BGR;
    const bool grey = order == Kernel::ColourOrder::Grey;
    const bool greyAlpha = order == Kernel::ColourOrder::GreyAlpha;
    if ((colour && bits == 32) || (greyAlpha && bits == 16) || ((colour || grey) && bits == 8)) return 1;
    if ((colour && bits == 64) || (greyAlpha && bits == 32) || (grey && bits == 16)) return 257;
    return 0;
}
} // namespace

void CRegion::SelectSimilar(int tolerance, const Kernel::CBaseBitmap* source, const CRect& sourceRect)
{
    if (!source) return;
    if (const int scale = ToleranceScale(*source)) SelectSimilarWorker(tolerance * scale, *source, sourceRect, false);
}

void CRegion::Grow(int tolerance, const Kernel::CBaseBitmap* source, const CRect& sourceRect)
{
    if (!source || sourceRect.IsRectEmpty()) return;
    if (const int scale = ToleranceScale(*source)) SelectSimilarWorker(tolerance * scale, *source, sourceRect, true);
}

// The top-left of sourceRect is the document position of source pixel (0, 0). The range is fixed
// after the first pass, so pixels added later never widen it.
void CRegion::SelectSimilarWorker(int tolerance, const Kernel::CBaseBitmap& source, const CRect& sourceRect, bool grow)
{
    // Has to run before the bounds are read, because it replaces the mask and its place; the mask
    // lambdas below depend on both agreeing.
    ExpandToRect();
    if (!m_mask || !source.HasPixels()) return;
    const SourceReader reader(source);
    const int channels = reader.ColourChannels();
    const std::int64_t channelMax = (std::int64_t(1) << source.GetBitsPerChannel()) - 1;
    const unsigned full = GetMaxValue();
    const CRect bounds = GetBounds();
    // The area both cover, clipped to the source's pixels.
    const CRect area = sourceRect & bounds & (source.GetBounds() + sourceRect.TopLeft());
    if (area.IsRectEmpty()) return;
    const auto maskAt = [&](LONG x, LONG y) { return ReadMaskSample(*m_mask, x - bounds.left, y - bounds.top); };
    const auto opaque = [&](LONG x, LONG y) {
        return !reader.HasAlpha() || reader.Alpha(x - sourceRect.left, y - sourceRect.top) != 0;
    };
    RangeBounds range;
    // The range starts inside out, so the first sample sets both ends. With nothing sampled, 8-bit
    // data and a tolerance of 10, it ends as 245 to 10, which no value satisfies.
    std::fill(range.lower, range.lower + channels, channelMax);
    std::fill(range.upper, range.upper + channels, 0);
    const std::int64_t rows = area.Height();
    std::int64_t progress = 0;
    std::vector<CPoint> stack;
    if (grow) stack.reserve(kPointStackSize);

    // Pass 1: the range of the selected colours.
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            // Partly selected pixels count like full ones. Only select similar skips transparent
            // pixels here; growing takes their colour too and starts from them.
            if (maskAt(x, y) == 0 || (!grow && !opaque(x, y))) continue;
            for (int c = 0; c < channels; ++c) {
                const std::int64_t v = reader.Sample(x - sourceRect.left, y - sourceRect.top, c);
                range.lower[c] = std::min(range.lower[c], v);
                range.upper[c] = std::max(range.upper[c], v);
            }
            range.sampled = true;
            if (grow) stack.push_back({x, y});
        }
        // Each pass adds 100 per row against twice the row count: with 200 rows, the first pass
        // ends at 20000 / 400 = 50 and the second at 100.
        if (!grow && m_progress) m_progress->SetProgress(int((progress += 100) / (2 * rows)));
    }
    for (int c = 0; c < channels; ++c) {
        // Selected values from 100 to 120 with a tolerance of 10 accept 90 to 130; a lowest value
        // of 3 is clamped to 0 instead of going negative.
        range.lower[c] = std::max<std::int64_t>(range.lower[c] - tolerance, 0);
        range.upper[c] = std::min<std::int64_t>(range.upper[c] + tolerance, channelMax);
    }
    // Every channel must fit its own interval, so the accepted colours form a box that can include
    // combinations not present in the selection.
    const auto inRange = [&](LONG x, LONG y) {
        for (int c = 0; c < channels; ++c) {
            const std::int64_t v = reader.Sample(x - sourceRect.left, y - sourceRect.top, c);
            if (v < range.lower[c] || v > range.upper[c]) return false;
        }
        return true;
    };
    const auto select = [&](LONG x, LONG y) { WriteMaskSample(*m_mask, x - bounds.left, y - bounds.top, full); };

    if (grow) {
        while (!stack.empty()) {
            const CPoint p = stack.back();
            stack.pop_back();
            for (const CPoint n : {CPoint(p.x + 1, p.y), CPoint(p.x - 1, p.y), CPoint(p.x, p.y + 1), CPoint(p.x, p.y - 1)}) {
                // The area test comes first because the reads after it need coordinates inside
                // both the mask and the source.
                if (!area.PtInRect(n) || maskAt(n.x, n.y) != 0 || !inRange(n.x, n.y)) continue;
                // Marking the pixel before pushing it keeps it from being pushed again through
                // another neighbour, which bounds the stack and ends the loop.
                select(n.x, n.y);
                stack.push_back(n);
            }
        }
    } else {
        // Pass 2: unselected pixels within the range join; transparent ones only when no
        // opaque pixel was selected.
        for (LONG y = area.top; y < area.bottom; ++y) {
            for (LONG x = area.left; x < area.right; ++x) {
                if (maskAt(x, y) != 0) continue;
                // The colour stored under a transparent pixel is not compared. Writing during the
                // scan is harmless because the range no longer changes.
                if (opaque(x, y) ? inRange(x, y) : !range.sampled) select(x, y);
            }
            if (m_progress) m_progress->SetProgress(int((progress += 100) / (2 * rows)));
        }
    }
    // Trims the mask that was expanded to the extent at the start.
    CropToContent();
    InvalidateEdges();
}
