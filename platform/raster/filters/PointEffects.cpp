/*
 * Inverts or thresholds the samples of a bitmap, and can also invert from an input bitmap into an
 * output one. Each Do builds a CSampleLayout first and returns false when that is not valid, then
 * shares the rows out among TBB tasks. No pixel's result depends on another pixel, so rows may run
 * in any order and the tasks share only values fixed before the loop starts. The single-bitmap
 * versions go through ForEachPixel and PixelAccess, while the block version has its own loop over
 * a clipped rectangle.
 */
#include "platform/raster/filters/PointEffects.h"

#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstring>

namespace {
// Any size other than 1 is handled as two bytes. The copies through memcpy make no demand on the
// alignment of p, which a cast to a 16-bit pointer would.
struct PixelAccess {
    int bytesPerSample;
    std::uint32_t Get(const BYTE* p) const
    {
        if (bytesPerSample == 1) return *p;
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    void Set(BYTE* p, std::uint32_t v) const
    {
        if (bytesPerSample == 1) {
            *p = BYTE(v);
            return;
        }
        // The value is cut to the sample's width, not clamped, so callers must keep it within the
        // depth.
        const std::uint16_t w = std::uint16_t(v);
        std::memcpy(p, &w, 2);
    }
};

// Runs perPixel(pixel) over every pixel, rows in parallel.
template <class PerPixel>
void ForEachPixel(Kernel::CBaseBitmap& bitmap, const CSampleLayout& samples, PerPixel perPixel)
{
    const int bytesPerPixel = samples.layout.BytesPerPixel();
    // One perPixel object serves all threads at once, so it may write only to the pixel it is
    // handed and must keep no running state.
    tbb::parallel_for(tbb::blocked_range<int>(0, bitmap.Height()), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            // The pointer is fetched anew for each row, so the walk needs no knowledge of padding
            // between rows.
            BYTE* p = bitmap.GetRow(y);
            for (int x = 0; x < bitmap.Width(); ++x, p += bytesPerPixel) perPixel(p);
        }
    });
}
} // namespace

bool CInvertEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    const CSampleLayout samples(*bitmap);
    if (!samples.valid) return false;
    const PixelAccess access{samples.layout.BytesPerSample()};
    const int colourChannels = samples.layout.ColourChannels();
    ForEachPixel(*bitmap, samples, [&](BYTE* pixel) {
        // Takes the colour samples to come first in the pixel; an alpha behind them is not
        // reached.
        for (int c = 0; c < colourChannels; ++c) {
            BYTE* s = pixel + c * access.bytesPerSample;
            access.Set(s, samples.maxValue - access.Get(s));
        }
    });
    return ReportProgress(1, 1);
}

bool CInvertEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.output || !block.output->HasPixels()) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    const CSampleLayout samples(*block.output);
    // The output's layout is used to read the input as well, hence the demand for equal pixel
    // sizes.
    if (!samples.valid || input->GetBitsPerPixel() != block.output->GetBitsPerPixel()) return false;
    const CRect rect = block.rectNow & block.output->GetBounds() & input->GetBounds();
    // Nothing left after clipping counts as success, not as failure.
    if (rect.IsRectEmpty()) return true;
    const int bytesPerSample = samples.layout.BytesPerSample();
    const int channels = samples.layout.channels;
    const int alpha = samples.layout.alphaIndex;
    const std::uint32_t maxValue = samples.maxValue;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input->GetBits(CPoint(rect.left, y));
            BYTE* to = block.output->GetBits(CPoint(rect.left, y));
            if (bytesPerSample == 1) {
                // One byte per sample: complement every byte, then put alpha back.
                const int count = rect.Width() * channels;
                // For a byte the complement equals 255 − v: 200 becomes −201 as an int, and the
                // cast brings that to 55.
                for (int i = 0; i < count; ++i) to[i] = BYTE(~from[i]);
                if (alpha >= 0)
                    for (int i = alpha; i < count; i += channels) to[i] = from[i];
                continue;
            }
            for (int x = 0; x < rect.Width(); ++x)
                for (int c = 0; c < channels; ++c) {
                    const int at = x * channels + c;
                    const unsigned v = Kernel::ReadSample(from, at, 2);
                    Kernel::WriteSample(to, at, 2, c == alpha ? v : maxValue - v);
                }
        }
    });
    // The loop does not look at the abort state, so an abort changes the result returned but
    // leaves no rows undone.
    return !IsAborting();
}

bool CThresholdEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    const CSampleLayout samples(*bitmap);
    if (!samples.valid) return false;
    const PixelAccess access{samples.layout.BytesPerSample()};
    const int colourChannels = samples.layout.ColourChannels();
    // 255 × 257 is 65535, so the top level stays the top sample value; level 128 becomes 32896.
    // Level 0 turns every pixel white, as no brightness lies below it.
    const std::uint32_t level = samples.maxValue == 65535 ? std::uint32_t(m_level) * 257 : std::uint32_t(m_level);
    const int order = bitmap->GetColourOrder();
    const bool luma = colourChannels == 3 && (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR);
    // Green is in the middle in both orders and blue sits at 2 − red, so this one index places all
    // three.
    const int red = order == Kernel::ColourOrder::RGB ? 0 : 2;
    const int stride = access.bytesPerSample;
    ForEachPixel(*bitmap, samples, [&](BYTE* pixel) {
        std::uint64_t brightness = 0;
        if (luma) {
            // Rec. 601 weights in thousandths.
            // Rounded to whole 8-bit levels (units of 257 at 16 bits), so that 16-bit samples
            // that are 8-bit ones times 257 split where those do.
            const std::uint64_t unit = samples.maxValue == 65535 ? 257 : 1;
            // Adding 500 units before dividing by 1000 units rounds to the nearest level. Pure red
            // of 255 gives (76245 + 500) / 1000 = 76; pure red of 65535 gives 19723465 / 257000 =
            // 76, times 257 = 19532, which is exactly level 76 scaled.
            brightness = (299 * std::uint64_t(access.Get(pixel + red * stride)) +
                          587 * std::uint64_t(access.Get(pixel + stride)) +
                          114 * std::uint64_t(access.Get(pixel + (2 - red) * stride)) + 500 * unit) /
                         (1000 * unit) * unit;
        } else {
            for (int c = 0; c < colourChannels; ++c) brightness += access.Get(pixel + c * stride);
            // Rounding down cannot change the outcome, because the level is a whole number: the
            // mean reaches it exactly when its whole part does.
            brightness /= std::uint64_t(colourChannels);
        }
        const std::uint32_t out = brightness >= level ? samples.maxValue : 0;
        for (int c = 0; c < colourChannels; ++c) access.Set(pixel + c * stride, out);
    });
    return ReportProgress(1, 1);
}
