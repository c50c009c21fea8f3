#include "platform/raster/filters/MotionBlurEffect.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/BlurJob.h"
#include "platform/raster/filters/FloatPicture.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PremultipliedRows.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <utility>

namespace {

using Floats = float __attribute__((vector_size(32)));
constexpr int kLanes = 8;
// Samples summed at once in registers, four vectors, so that each tap costs a load and a
// multiply-add per vector and the sums are stored once.
constexpr int kGroup = 4 * kLanes;

// Where a tap's source pixels come from, as offsets within a band's rows.
struct RowTaps {
    std::vector<const float*> from;
    std::vector<float> weights;
};

[[gnu::always_inline]] inline void SumTapsOf(const float* const* from, const float* weights, int taps, int samples,
                                             float* __restrict out)
{
    for (int j = 0; j < samples; j += kGroup) {
        Floats a0{}, a1{}, a2{}, a3{};
        for (int k = 0; k < taps; ++k) {
            const float* p = from[k] + j;
            Floats v0, v1, v2, v3;
            std::memcpy(&v0, p, sizeof v0);
            std::memcpy(&v1, p + kLanes, sizeof v1);
            std::memcpy(&v2, p + 2 * kLanes, sizeof v2);
            std::memcpy(&v3, p + 3 * kLanes, sizeof v3);
            const float w = weights[k];
            a0 += v0 * w;
            a1 += v1 * w;
            a2 += v2 * w;
            a3 += v3 * w;
        }
        std::memcpy(out + j, &a0, sizeof a0);
        std::memcpy(out + j + kLanes, &a1, sizeof a1);
        std::memcpy(out + j + 2 * kLanes, &a2, sizeof a2);
        std::memcpy(out + j + 3 * kLanes, &a3, sizeof a3);
    }
}

void SumTapsPlain(const float* const* from, const float* weights, int taps, int samples, float* out)
{
    SumTapsOf(from, weights, taps, samples, out);
}

[[gnu::target("arch=x86-64-v3")]] void SumTapsWide(const float* const* from, const float* weights, int taps,
                                                   int samples, float* out)
{
    SumTapsOf(from, weights, taps, samples, out);
}

// out[j] = Σ weights[k] × from[k][j] for j < samples rounded up to a group (the sources hold
// that many); the AVX2 form where the processor has it.
void SumTaps(const RowTaps& taps, int samples, float* out)
{
    (RunsX86_64V3() ? SumTapsWide : SumTapsPlain)(taps.from.data(), taps.weights.data(), int(taps.from.size()),
                                                  samples, out);
}

int RoundUpToGroup(int samples)
{
    return (samples + kGroup - 1) / kGroup * kGroup;
}

// The pixels a render reads: those of `bounds` (bitmap coordinates), pixel (x, y) of them in
// `bitmap` at (x, y) − origin. Beyond bounds the edge pixels repeat.
struct SourcePixels {
    const Kernel::CBaseBitmap* bitmap;
    CPoint origin;
    CRect bounds;

    const BYTE* At(int x, int y) const
    {
        return bitmap->GetRow(y - origin.y) + std::ptrdiff_t(x - origin.x) * bitmap->GetBytesPerPixel();
    }
};

// count pixels of row y from column left on, premultiplied, coordinates clamped into bounds.
void ReadClampedRow(const SourcePixels& source, const CPremultipliedFormat& format, int y, int left, int count,
                    float* out)
{
    const CRect& b = source.bounds;
    y = std::clamp(y, b.top, b.bottom - 1);
    const int from = std::clamp(left, b.left, b.right - 1), to = std::clamp(left + count, from + 1, b.right);
    const int ch = format.channels;
    ReadPremultiplied(format, source.At(from, y), to - from, out + std::ptrdiff_t(from - left) * ch);
    for (int x = left; x < from; ++x) CopyPixelFloats(out + std::ptrdiff_t(from - left) * ch, out + std::ptrdiff_t(x - left) * ch, ch);
    for (int x = to; x < left + count; ++x)
        CopyPixelFloats(out + std::ptrdiff_t(to - 1 - left) * ch, out + std::ptrdiff_t(x - left) * ch, ch);
}

// The formats blurred straight from their samples: those whose float picture is their own
// samples (RGB, BGR, grey), not CMYK, which the float pictures see as colour.
bool BlurredFromSamples(const Kernel::CBaseBitmap& bitmap)
{
    return PictureFormatHandled(bitmap) && bitmap.GetColourOrder() != Kernel::ColourOrder::CMYK;
}

} // namespace

std::vector<CLineTap> MotionBlurTaps(int distance, double angleDegrees)
{
    const int length = std::max(distance, 0);
    const double angle = angleDegrees * std::numbers::pi / 180;
    const double dx = std::cos(angle), dy = -std::sin(angle);
    // An offset within this of a whole pixel is taken as that pixel, so that sines and cosines
    // of right angles, which miss 0 by a rounding, add no taps of no weight.
    constexpr double kWhole = 1e-9;
    const auto split = [&](double v) {
        const double whole = std::round(v);
        if (std::abs(v - whole) < kWhole) return std::pair{int(whole), 0.0};
        const double low = std::floor(v);
        return std::pair{int(low), v - low};
    };
    std::map<std::pair<int, int>, double> weights; // (dy, dx)
    const int count = length + 1;
    for (int i = 0; i < count; ++i) {
        const double t = i - length / 2.0;
        const auto [x0, fx] = split(t * dx);
        const auto [y0, fy] = split(t * dy);
        for (const auto& [ox, wx] : {std::pair{0, 1 - fx}, std::pair{1, fx}})
            for (const auto& [oy, wy] : {std::pair{0, 1 - fy}, std::pair{1, fy}})
                if (wx * wy > 0) weights[{y0 + oy, x0 + ox}] += wx * wy / count;
    }
    std::vector<CLineTap> taps;
    for (const auto& [at, weight] : weights) taps.push_back({at.second, at.first, float(weight)});
    return taps;
}

CMotionBlurEffect::CMotionBlurEffect(int distance, double angleDegrees, std::unique_ptr<CEffectFilter> floatPath)
    : m_taps(MotionBlurTaps(distance, angleDegrees)), m_floatPath(std::move(floatPath))
{
}

bool CMotionBlurEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !HandlesFormat(*bitmap)) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

bool CMotionBlurEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    if (IsAborting() || !block.output || !HandlesFormat(*block.output)) return false;
    if (!BlurredFromSamples(*block.output)) {
        m_floatPath->SetProgress(GetProgress());
        return m_floatPath->Do(block, transform);
    }
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (!area) return false;
    const CRect& rect = area->rect;
    if (rect.IsRectEmpty()) return true;

    int minDx = 0, maxDx = 0;
    for (const CLineTap& tap : m_taps) minDx = std::min(minDx, tap.dx), maxDx = std::max(maxDx, tap.dx);
    const int minDy = m_taps.front().dy, maxDy = m_taps.back().dy;

    // What the rectangle reads. In place, a copy of it taken before any pixel is written.
    CRect reads(rect.left + minDx, rect.top + minDy, rect.right + maxDx, rect.bottom + maxDy);
    reads &= area->bounds;
    SourcePixels source{area->input, CPoint(0, 0), area->bounds};
    CRasterMemoryBitmap copy;
    if (area->input == block.output) {
        if (!copy.Create(reads.Width(), reads.Height(), block.output->GetBitsPerPixel(), block.output->GetColourOrder(), 0))
            return false;
        copy.BitBlt(0, 0, reads.Width(), reads.Height(), area->input, reads.left, reads.top);
        source = {&copy, reads.TopLeft(), reads};
    }

    const CPremultipliedFormat format{CSampleLayout(*block.output)};
    const int ch = format.channels, width = rect.Width();
    const int paddedWidth = width + maxDx - minDx;
    // Each band row holds a whole group beyond its pixels, which the last group of sums reads.
    const int rowFloats = RoundUpToGroup(paddedWidth * ch) + kGroup;
    const int sums = RoundUpToGroup(width * ch);
    // A band reads its rows and those its taps reach above and below it, which the next band
    // reads again; each output row sums at least as many rows' worth of taps as the kernel is
    // tall, so reading them again costs little beside the sums.
    constexpr int bandRows = 32;
    const int bands = (rect.Height() + bandRows - 1) / bandRows;
    std::atomic<bool> stopped = false;
    tbb::parallel_for(tbb::blocked_range<int>(0, bands, 1), [&](const tbb::blocked_range<int>& range) {
        thread_local CFloatScratch scratch;
        RowTaps taps;
        taps.weights.reserve(m_taps.size());
        for (const CLineTap& tap : m_taps) taps.weights.push_back(tap.weight);
        for (int band = range.begin(); band < range.end(); ++band) {
            if (stopped || IsAborting()) {
                stopped = true;
                return;
            }
            const int top = rect.top + band * bandRows, bottom = std::min(rect.bottom, top + bandRows);
            const int firstRow = top + minDy, rows = bottom + maxDy - firstRow;
            float* const lines = scratch.Reserve(size_t(rows + 1) * size_t(rowFloats));
            float* const out = lines + std::ptrdiff_t(rows) * rowFloats;
            for (int r = 0; r < rows; ++r) {
                float* row = lines + std::ptrdiff_t(r) * rowFloats;
                ReadClampedRow(source, format, firstRow + r, rect.left + minDx, paddedWidth, row);
                std::fill(row + paddedWidth * ch, row + rowFloats, 0.0f);
            }
            for (int y = top; y < bottom; ++y) {
                taps.from.clear();
                for (const CLineTap& tap : m_taps)
                    taps.from.push_back(lines + std::ptrdiff_t(y + tap.dy - firstRow) * rowFloats + (tap.dx - minDx) * ch);
                SumTaps(taps, sums, out);
                WriteUnpremultiplied(format, out, width, block.output->GetBits(CPoint(rect.left, y)));
            }
        }
    });
    return !stopped;
}
