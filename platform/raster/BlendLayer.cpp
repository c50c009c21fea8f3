#include "platform/raster/BlendLayer.h"

#include "platform/raster/BlendEngine.h"
#include "platform/raster/BlendRow8.h"
#include "platform/raster/BlendScratch.h"
#include "platform/raster/Resampler.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>

namespace {

// Clips both rectangles to their bitmaps and to each other; the common part in target
// pixels and the source pixel that lands on its top-left.
CRect MatchRects(const Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                 const CRect& sourceRect, CPoint& sourceTopLeft)
{
    const CSize size(std::min(targetRect.Width(), sourceRect.Width()),
                     std::min(targetRect.Height(), sourceRect.Height()));
    CRect dest = CRect(targetRect.TopLeft(), size) & target.GetBounds();
    CRect src = CRect(sourceRect.TopLeft(), size) & source.GetBounds();
    dest -= targetRect.TopLeft();
    src -= sourceRect.TopLeft();
    const CRect common = dest & src;
    sourceTopLeft = common.TopLeft() + sourceRect.TopLeft();
    return common + targetRect.TopLeft();
}

// Four-byte pixels with alpha last, colours in the same order in both.
bool IsEightBitPair(const CBlendPixelFormat& target, const CBlendPixelFormat& source,
                    const Kernel::CBaseBitmap& targetBitmap, const Kernel::CBaseBitmap& sourceBitmap)
{
    return target.IsEightBit() && source.IsEightBit() && target.GetModel() == CBlendPixelFormat::RGB &&
           source.GetModel() == CBlendPixelFormat::RGB && target.AlphaIndex() == 3 && source.AlphaIndex() == 3 &&
           targetBitmap.GetColourOrder() == sourceBitmap.GetColourOrder();
}

// The coverage of a row of the blended rectangle: 1 times each mask's values.
void MaskCoverage(const BlendSettings& settings, CPoint maskOrigin, int x, int y, int count, float* coverage)
{
    std::fill(coverage, coverage + count, 1.0f);
    ApplyMask(settings.mask, maskOrigin, x, y, count, coverage);
    ApplyMask(settings.secondMask, maskOrigin, x, y, count, coverage);
}

// Blends 8-bit four-channel pixels row by row, in parallel, through a row kernel called as
// kernel(source row, target row, coverage or null, count).
template <class RowKernel>
void BlendRows8(Kernel::CBaseBitmap& target, const CRect& rect, const Kernel::CBaseBitmap& source,
                CPoint sourceTopLeft, const BlendSettings& settings, CPoint maskOrigin, const RowKernel& kernel)
{
    const bool masked = settings.mask.bitmap || settings.secondMask.bitmap;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        CBlendScratch scratch(masked ? rect.Width() : 0);
        float* const coverage = masked ? scratch.Coverage() : nullptr;
        for (int y = rows.begin(); y != rows.end(); ++y) {
            if (masked) MaskCoverage(settings, maskOrigin, rect.left, y, rect.Width(), coverage);
            kernel(source.GetBits(CPoint(sourceTopLeft.x, sourceTopLeft.y + y - rect.top)),
                   target.GetBits(CPoint(rect.left, y)), coverage, rect.Width());
        }
    });
}

// The compositor of a blend; invalid when the bitmaps, masks or mode cannot be blended.
CBlendCompositor MakeCompositor(const Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source,
                                const BlendSettings& settings)
{
    const CBlendPixelFormat targetFormat(target), sourceFormat(source);
    const bool usable = sourceFormat.IsValid() && target.HasPixels() && source.HasPixels() &&
                        IsUsableMask(settings.mask) && IsUsableMask(settings.secondMask);
    return CBlendCompositor(settings.mode, settings.lockTransparency, settings.channels, settings.ranges,
                            usable ? targetFormat.GetModel() : CBlendPixelFormat::None, targetFormat.HasAlpha());
}

} // namespace

bool BlendLayer(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                const CRect& sourceRect, const BlendSettings& settings)
{
    const CBlendPixelFormat targetFormat(target), sourceFormat(source);
    const CBlendCompositor compositor = MakeCompositor(target, source, settings);
    if (!compositor.IsValid()) return false;

    CPoint sourceTopLeft;
    const CRect rect = MatchRects(target, targetRect, source, sourceRect, sourceTopLeft);
    if (rect.IsRectEmpty() || settings.opacity <= 0) return true;
    const CPoint maskOrigin = targetRect.TopLeft();

    auto eightBitMask = [](const BlendMask& m) { return !m.bitmap || m.bitmap->GetBitsPerChannel() == 8; };
    const bool eightBitPair = IsEightBitPair(targetFormat, sourceFormat, target, source);
    if (compositor.IsPlainNormal() && eightBitPair && eightBitMask(settings.mask) && eightBitMask(settings.secondMask)) {
        // Normal, the inner loop of most compositing, in integers.
        BlendRows8(target, rect, source, sourceTopLeft, settings, maskOrigin,
                   [&](const BYTE* s, BYTE* t, const float* coverage, int count) {
                       BlendNormalRow8(s, t, coverage, settings.opacity, count);
                   });
        return true;
    }
    if (const BlendRowKernel8 kernel = eightBitPair ? RowKernel8(compositor) : nullptr) {
        const float opacity = float(std::min(settings.opacity, 255)) / 255.0f;
        const int red = targetFormat.SampleIndex(0);
        BlendRows8(target, rect, source, sourceTopLeft, settings, maskOrigin,
                   [&](const BYTE* s, BYTE* t, const float* coverage, int count) {
                       kernel(s, t, coverage, opacity, red, count);
                   });
        return true;
    }

    const CSize shift = sourceTopLeft - rect.TopLeft();
    BlendRows(target, rect, compositor, float(std::min(settings.opacity, 255)) / 255.0f,
              [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
                  sourceFormat.LoadRow(source.GetBits(CPoint(x + shift.cx, y + shift.cy)), pixels, count);
                  ConvertBlendPixels(pixels, count, sourceFormat.GetModel(), targetFormat.GetModel());
                  ApplyMask(settings.mask, maskOrigin, x, y, count, coverage);
                  ApplyMask(settings.secondMask, maskOrigin, x, y, count, coverage);
              });
    return true;
}

bool BlendLayer(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const BlendSettings& settings)
{
    return BlendLayer(target, target.GetBounds(), source, source.GetBounds(), settings);
}

bool BlendLayerLT(Kernel::CBaseBitmap& target, const CRect& clip, const Kernel::CBaseBitmap& source,
                  const O2DLtBase& transform, const BlendSettings& settings, int resampleMode)
{
    const CBlendCompositor compositor = MakeCompositor(target, source, settings);
    O2DLtBase inverse;
    if (!compositor.IsValid() || !transform.GetInverse(inverse)) return false;

    CRect reach = transform.ApplyToMaxRect(source.GetBounds());
    reach.InflateRect(1, 1); // filter taps reach beyond the source's edge
    const CRect rect = clip & target.GetBounds() & reach;
    if (rect.IsRectEmpty() || settings.opacity <= 0) return true;

    const CResampler resampler(source, resampleMode, AcquireMethod::Transparent);
    const CBlendPixelFormat::Model sourceModel = CBlendPixelFormat(source).GetModel();
    const CBlendPixelFormat::Model targetModel = CBlendPixelFormat(target).GetModel();
    BlendRows(target, rect, compositor, float(std::min(settings.opacity, 255)) / 255.0f,
              [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
                  for (int i = 0; i < count; ++i) {
                      O2DDblPoint p(x + i + 0.5, y + 0.5);
                      inverse.ApplyTo(p);
                      resampler.Sample(p.x, p.y, pixels[i]);
                  }
                  ConvertBlendPixels(pixels, count, sourceModel, targetModel);
                  ApplyMask(settings.mask, clip.TopLeft(), x, y, count, coverage);
                  ApplyMask(settings.secondMask, clip.TopLeft(), x, y, count, coverage);
              });
    return true;
}
