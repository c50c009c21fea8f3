#include "platform/raster/BlendLayer.h"

#include "platform/raster/BlendEngine.h"
#include "platform/raster/BlendRow8.h"
#include "platform/raster/BlendScratch.h"
#include "platform/raster/Resampler.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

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

// A blend of 8-bit four-channel pixels that a row kernel does: where it lands and how.
struct RowBlend8 {
    const Kernel::CBaseBitmap* source;
    const BlendSettings* settings;
    CRect rect; // in the target
    CPoint sourceTopLeft, maskOrigin;
    BlendRowKernel8 kernel;
    float opacity;
    int red;

    bool Masked() const { return settings->mask.bitmap || settings->secondMask.bitmap; }
    // Blends target row y of the rectangle; coverage is scratch of the rectangle's width.
    void Row(Kernel::CBaseBitmap& target, int y, float* coverage) const
    {
        RowFrom(source->GetBits(CPoint(sourceTopLeft.x, sourceTopLeft.y + y - rect.top)), target, y, coverage);
    }
    // The same with the row's source pixels given.
    void RowFrom(const BYTE* s, Kernel::CBaseBitmap& target, int y, float* coverage) const
    {
        const int width = rect.Width();
        const float* weights = nullptr;
        if (Masked()) {
            MaskCoverage(*settings, maskOrigin, rect.left, y, width, coverage);
            weights = coverage;
        }
        kernel(s, target.GetBits(CPoint(rect.left, y)), weights, opacity, red, width);
    }
};

// The row blend of a layer over rect, or none when the row kernels cannot do it.
std::optional<RowBlend8> MakeRowBlend8(const Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source,
                                       const BlendSettings& settings, const CBlendCompositor& compositor,
                                       const CRect& rect, CPoint sourceTopLeft, CPoint maskOrigin)
{
    const CBlendPixelFormat targetFormat(target), sourceFormat(source);
    if (!IsEightBitPair(targetFormat, sourceFormat, target, source)) return std::nullopt;
    const BlendRowKernel8 kernel = RowKernel8(compositor);
    if (!kernel) return std::nullopt;
    return RowBlend8{&source,   &settings,
                     rect,      sourceTopLeft,
                     maskOrigin, kernel,
                     float(std::min(settings.opacity, 255)) / 255.0f, targetFormat.SampleIndex(0)};
}

// Runs the row blends, in order, over every row of rows (in parallel): each row goes through
// all of them while it is in the cache.
void RunRowBlends8(Kernel::CBaseBitmap& target, std::span<const RowBlend8> blends, const CRect& rows)
{
    int width = 0;
    for (const RowBlend8& blend : blends) width = std::max(width, blend.rect.Width());
    tbb::parallel_for(BlendRowRange(rows), [&](const tbb::blocked_range<int>& range) {
        CBlendScratch scratch(width);
        for (int y = range.begin(); y != range.end(); ++y)
            for (const RowBlend8& blend : blends)
                if (y >= blend.rect.top && y < blend.rect.bottom) blend.Row(target, y, scratch.Coverage());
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

    if (const std::optional<RowBlend8> rows =
            MakeRowBlend8(target, source, settings, compositor, rect, sourceTopLeft, maskOrigin)) {
        RunRowBlends8(target, std::span(&*rows, 1), rect);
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

bool BlendLayers(Kernel::CBaseBitmap& target, std::span<const BlendStackLayer> layers)
{
    std::vector<RowBlend8> blends;
    CRect rows;
    bool fused = true;
    for (const BlendStackLayer& layer : layers) {
        if (!layer.source) return false;
        const CBlendCompositor compositor = MakeCompositor(target, *layer.source, layer.settings);
        if (!compositor.IsValid()) return false;
        CPoint sourceTopLeft;
        const CRect rect =
            MatchRects(target, target.GetBounds(), *layer.source, layer.source->GetBounds(), sourceTopLeft);
        if (rect.IsRectEmpty() || layer.settings.opacity <= 0) continue;
        const std::optional<RowBlend8> blend =
            MakeRowBlend8(target, *layer.source, layer.settings, compositor, rect, sourceTopLeft, CPoint(0, 0));
        fused = fused && blend;
        if (blend) blends.push_back(*blend);
        rows |= rect;
    }
    if (fused)
        RunRowBlends8(target, blends, rows);
    else
        for (const BlendStackLayer& layer : layers) BlendLayer(target, *layer.source, layer.settings);
    return true;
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
    const CBlendPixelFormat sourceFormat(source);
    // Where the pixels of a band of target rows (count pixels from x, rows from y) sample the
    // source, row after row: their centres through the inverse, as O2DLtBase::ApplyTo maps them.
    const double m11 = inverse.GetM11(), m12 = inverse.GetM12(), m13 = inverse.GetM13();
    const double m21 = inverse.GetM21(), m22 = inverse.GetM22(), m23 = inverse.GetM23();
    const auto positions = [=](int x, int y, int count, int rows) {
        thread_local std::vector<double> xs, ys;
        xs.resize(size_t(count) * size_t(rows));
        ys.resize(xs.size());
        double* px = xs.data();
        double* py = ys.data();
        for (int r = 0; r < rows; ++r, px += count, py += count) {
            const double cy = y + r + 0.5;
            for (int k = 0; k < count; ++k) {
                const double cx = x + k + 0.5;
                px[k] = m11 * cx + m12 * cy + m13;
                py[k] = m21 * cx + m22 * cy + m23;
            }
        }
        return std::pair(xs.data(), ys.data());
    };
    if (const std::optional<RowBlend8> rows =
            MakeRowBlend8(target, source, settings, compositor, rect, CPoint(0, 0), clip.TopLeft())) {
        // 8-bit pixels a row kernel blends: the samples of a band of rows go into bytes of the
        // source's layout as one span, summed from the source's bytes (a sparse span's loads
        // overlap better the longer it is), and the kernel blends them row by row.
        constexpr int kBandPixels = 2048;
        const int width = rect.Width(), band = std::max(1, kBandPixels / width);
        tbb::parallel_for(BlendRowRange(rect), [&](const tbb::blocked_range<int>& range) {
            CBlendScratch scratch(width);
            thread_local std::vector<BYTE> sampled;
            sampled.resize(size_t(width) * size_t(band) * 4);
            for (int y = range.begin(); y < range.end(); y += band) {
                const int bandRows = std::min(band, range.end() - y);
                const auto [xs, ys] = positions(rect.left, y, width, bandRows);
                resampler.SampleSpan(xs, ys, width * bandRows, sampled.data(), sourceFormat);
                for (int r = 0; r < bandRows; ++r)
                    rows->RowFrom(sampled.data() + size_t(r) * size_t(width) * 4, target, y + r, scratch.Coverage());
            }
        });
        return true;
    }
    const CBlendPixelFormat::Model sourceModel = sourceFormat.GetModel();
    const CBlendPixelFormat::Model targetModel = CBlendPixelFormat(target).GetModel();
    BlendRows(target, rect, compositor, float(std::min(settings.opacity, 255)) / 255.0f,
              [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
                  const auto [xs, ys] = positions(x, y, count, 1);
                  resampler.SampleRow(xs, ys, count, pixels);
                  ConvertBlendPixels(pixels, count, sourceModel, targetModel);
                  ApplyMask(settings.mask, clip.TopLeft(), x, y, count, coverage);
                  ApplyMask(settings.secondMask, clip.TopLeft(), x, y, count, coverage);
              });
    return true;
}
