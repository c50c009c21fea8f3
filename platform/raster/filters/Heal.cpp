#include "platform/raster/filters/Heal.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/Membrane.h"

#include <algorithm>
#include <cmath>

namespace OndixRaster {

namespace {

using Kernel::ReadSample;
using Kernel::WriteSample;

constexpr int kMaxColours = 4;

bool SameFormat(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    return a.GetColourOrder() == b.GetColourOrder() && a.GetBitsPerPixel() == b.GetBitsPerPixel();
}

bool Inside(const Kernel::CBaseBitmap& bitmap, const CRect& rect) { return (rect & bitmap.GetBounds()) == rect; }

// The patch laid over the target: rectangles, format and the weight of each pixel.
class Patch {
public:
    Patch(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
          const CRect& sourceRect, const Kernel::CBaseBitmap* mask, const CRect& maskRect)
        : m_target(target), m_targetRect(targetRect), m_source(source), m_sourceRect(sourceRect), m_mask(mask),
          m_maskRect(maskRect), m_layout(target.GetLayout())
    {
    }

    bool Fits() const
    {
        const CSize size = m_targetRect.Size();
        const int maskBits = m_mask ? m_mask->GetBitsPerPixel() : 8;
        const bool formats = m_layout.IsValid() && m_layout.ColourChannels() <= kMaxColours && SameFormat(m_target, m_source) &&
                             (!m_mask || (m_mask->HasPixels() && (maskBits == 8 || maskBits == 16)));
        return formats && m_target.HasPixels() && m_source.HasPixels() && size.cx > 0 && size.cy > 0 &&
               m_sourceRect.Size() == size && Inside(m_target, m_targetRect) && Inside(m_source, m_sourceRect) &&
               (!m_mask || (m_maskRect.Size() == size && Inside(*m_mask, m_maskRect)));
    }

    int Width() const { return m_targetRect.Width(); }
    int Height() const { return m_targetRect.Height(); }
    int Colours() const { return m_layout.ColourChannels(); }
    int Bytes() const { return m_layout.BytesPerSample(); }
    double Top() const { return Bytes() == 1 ? 255.0 : 65535.0; }

    // Whether the patch covers a pixel of the rectangle: the mask is not 0 there.
    bool Covers(int x, int y) const { return !m_mask || MaskAt(x, y) > 0; }

    // A colour sample of the source at a place of the rectangle.
    double SourceAt(int x, int y, int channel) const
    {
        return ReadSample(m_source.GetBits(CPoint(m_sourceRect.left + x, m_sourceRect.top + y)), ColourIndex(channel), Bytes());
    }

    // Lays the source over the target, each colour sample moved by the offset (none without).
    void Blend(const CMembrane* offsets)
    {
        const int bytes = Bytes(), colours = Colours();
        const double top = Top();
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const BYTE* from = m_source.GetBits(CPoint(m_sourceRect.left + x, m_sourceRect.top + y));
                BYTE* out = m_target.GetBits(CPoint(m_targetRect.left + x, m_targetRect.top + y));
                double weight = m_mask ? MaskAt(x, y) : 1.0;
                if (m_layout.HasAlpha()) weight *= ReadSample(from, m_layout.alphaIndex, bytes) / top;
                if (weight <= 0) continue;
                const float* offset = offsets ? offsets->ValuesAt(x + 1, y + 1) : nullptr;
                for (int c = 0; c < colours; ++c) {
                    const int index = ColourIndex(c);
                    const double wanted = std::clamp(ReadSample(from, index, bytes) + (offset ? offset[c] : 0.0), 0.0, top);
                    const double was = ReadSample(out, index, bytes);
                    WriteSample(out, index, bytes, unsigned(std::lround(was + (wanted - was) * weight)));
                }
            }
    }

    // Sample index of a colour channel: the alpha sample is skipped.
    int ColourIndex(int channel) const
    {
        return m_layout.HasAlpha() && channel >= m_layout.alphaIndex ? channel + 1 : channel;
    }

private:
    double MaskAt(int x, int y) const
    {
        const int bytes = m_mask->GetBitsPerPixel() / 8;
        const double top = bytes == 1 ? 255.0 : 65535.0;
        return ReadSample(m_mask->GetBits(CPoint(m_maskRect.left + x, m_maskRect.top + y)), 0, bytes) / top;
    }

    Kernel::CBaseBitmap& m_target;
    CRect m_targetRect;
    const Kernel::CBaseBitmap& m_source;
    CRect m_sourceRect;
    const Kernel::CBaseBitmap* m_mask;
    CRect m_maskRect;
    Kernel::PixelLayout m_layout;
};

// The membrane over the patch and a ring of one cell around it: the patch's pixels are free,
// and the surroundings next to them are fixed at the surroundings' colour less the source's
// colour in the patch pixels beside them (their mean), so that what lies around the source
// plays no part.
CMembrane SpanMembrane(const Patch& patch, const Kernel::CBaseBitmap& surroundings, const CRect& surroundingsRect)
{
    const int width = patch.Width() + 2, height = patch.Height() + 2, colours = patch.Colours(), bytes = patch.Bytes();
    CMembrane membrane(width, height, colours);
    for (int y = 0; y < patch.Height(); ++y)
        for (int x = 0; x < patch.Width(); ++x)
            if (patch.Covers(x, y)) membrane.CellAt(x + 1, y + 1) = CMembrane::Free;
    for (int gy = 0; gy < height; ++gy)
        for (int gx = 0; gx < width; ++gx) {
            const CPoint at(surroundingsRect.left + gx - 1, surroundingsRect.top + gy - 1);
            if (membrane.CellAt(gx, gy) == CMembrane::Free || !surroundings.GetBounds().PtInRect(at)) continue;
            double source[kMaxColours] = {};
            int beside = 0;
            for (const CPoint next : {CPoint(gx - 1, gy), CPoint(gx + 1, gy), CPoint(gx, gy - 1), CPoint(gx, gy + 1)}) {
                if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height ||
                    membrane.CellAt(next.x, next.y) != CMembrane::Free)
                    continue;
                for (int c = 0; c < colours; ++c) source[c] += patch.SourceAt(next.x - 1, next.y - 1, c);
                ++beside;
            }
            if (beside == 0) continue;
            membrane.CellAt(gx, gy) = CMembrane::Fixed;
            const BYTE* pixel = surroundings.GetBits(at);
            float* values = membrane.ValuesAt(gx, gy);
            for (int c = 0; c < colours; ++c)
                values[c] = float(ReadSample(pixel, patch.ColourIndex(c), bytes) - source[c] / beside);
        }
    return membrane;
}

// The source as the patch reads it: when it is the target itself and the two rectangles meet,
// a copy of the source rectangle, so that pixels written never feed pixels still to come.
class SourceView {
public:
    SourceView(const Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
               const CRect& sourceRect)
        : m_bitmap(&source), m_rect(sourceRect)
    {
        if (&target != &source || (targetRect & sourceRect).IsRectEmpty()) return;
        if (!m_copy.Create(sourceRect.Width(), sourceRect.Height(), source.GetBitsPerPixel(), source.GetColourOrder(), 0))
            return;
        m_copy.BitBlt(0, 0, sourceRect.Width(), sourceRect.Height(), &source, sourceRect.left, sourceRect.top);
        m_bitmap = &m_copy;
        m_rect = CRect(CPoint(0, 0), sourceRect.Size());
    }
    const Kernel::CBaseBitmap& Bitmap() const { return *m_bitmap; }
    const CRect& Rect() const { return m_rect; }

private:
    const Kernel::CBaseBitmap* m_bitmap;
    CRect m_rect;
    CRasterMemoryBitmap m_copy;
};

} // namespace

bool HealRegion(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& surroundings,
                const CRect& surroundingsRect, const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                const Kernel::CBaseBitmap* mask, const CRect& maskRect)
{
    if (!Patch(target, targetRect, source, sourceRect, mask, maskRect).Fits()) return false;
    const SourceView view(target, targetRect, source, sourceRect);
    Patch patch(target, targetRect, view.Bitmap(), view.Rect(), mask, maskRect);
    if (!patch.Fits() || !SameFormat(target, surroundings) || !surroundings.HasPixels() ||
        surroundingsRect.Size() != targetRect.Size() || !Inside(surroundings, surroundingsRect))
        return false;
    CMembrane membrane = SpanMembrane(patch, surroundings, surroundingsRect);
    // A hundredth of a level of an 8-bit sample, whatever the depth.
    membrane.Solve(float(patch.Top() / 25500.0));
    patch.Blend(&membrane);
    return true;
}

bool CloneRegion(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                 const CRect& sourceRect, const Kernel::CBaseBitmap* mask, const CRect& maskRect)
{
    if (!Patch(target, targetRect, source, sourceRect, mask, maskRect).Fits()) return false;
    const SourceView view(target, targetRect, source, sourceRect);
    Patch patch(target, targetRect, view.Bitmap(), view.Rect(), mask, maskRect);
    if (!patch.Fits()) return false;
    patch.Blend(nullptr);
    return true;
}

} // namespace OndixRaster
