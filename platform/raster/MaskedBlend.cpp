#include "platform/raster/MaskedBlend.h"

#include "platform/kernel/PixelIterator.h"
#include "platform/raster/TargetClones.h"

#include <tbb/parallel_for.h>

#include <cstdint>
#include <algorithm>

namespace {

// Mixes count bytes by a weight each: floor((w x result + (255 - w) x source) / 255), with the
// division done exactly in 16 bits ((x + 1 + ((x + 1) >> 8)) >> 8 for x up to 65025) so that the
// loop runs in vector lanes.
ONDIX_TARGET_CLONES("avx2", "default")
void MixBytes(BYTE* result, const BYTE* source, const BYTE* weights, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint16_t w = weights[i];
        const auto x = std::uint16_t(w * result[i] + (255 - w) * source[i] + 1);
        result[i] = BYTE((x + (x >> 8)) >> 8);
    }
}

// Byte layouts: each pixel's mask value is spread over its Values bytes a stretch of the row at
// a time, and the stretch mixed as plain bytes.
template <int Values>
void BlendByteRows(BYTE* resultRow, const BYTE* sourceRow, const BYTE* maskRow, std::ptrdiff_t resultStride,
                   std::ptrdiff_t sourceStride, std::ptrdiff_t maskStride, int width, int rows)
{
    constexpr int kStretch = 256;
    BYTE weights[kStretch * Values];
    for (int y = 0; y < rows; ++y, resultRow += resultStride, sourceRow += sourceStride, maskRow += maskStride) {
        for (int x0 = 0; x0 < width; x0 += kStretch) {
            const int pixels = std::min(kStretch, width - x0);
            for (int x = 0; x < pixels; ++x)
                for (int c = 0; c < Values; ++c) weights[x * Values + c] = maskRow[x0 + x];
            MixBytes(resultRow + x0 * Values, sourceRow + x0 * Values, weights, pixels * Values);
        }
    }
}

// Word layouts: Values words per pixel, mask m weighs m x 256 out of 65280.
template <int Values>
void BlendWordRows(BYTE* resultRow, const BYTE* sourceRow, const BYTE* maskRow, std::ptrdiff_t resultStride,
                   std::ptrdiff_t sourceStride, std::ptrdiff_t maskStride, int width, int rows)
{
    constexpr std::uint32_t full = 65280;
    for (int y = 0; y < rows; ++y, resultRow += resultStride, sourceRow += sourceStride, maskRow += maskStride) {
        auto* r = reinterpret_cast<WORD*>(resultRow);
        auto* s = reinterpret_cast<const WORD*>(sourceRow);
        for (int x = 0; x < width; ++x, r += Values, s += Values) {
            const std::uint32_t m = maskRow[x] * 256u;
            for (int c = 0; c < Values; ++c) r[c] = WORD((m * r[c] + (full - m) * s[c]) / full);
        }
    }
}

template <class Channel, int Values, class It>
bool BlendLayout(It& result, It& source, Kernel::CMONO& mask)
{
    result.Begin();
    source.Begin();
    mask.Begin();
    tbb::parallel_for(tbb::blocked_range<int>(0, result.height, 16), [&](const tbb::blocked_range<int>& band) {
        constexpr auto rows = sizeof(Channel) == 1 ? BlendByteRows<Values> : BlendWordRows<Values>;
        rows(result.Address(0, band.begin()), source.Address(0, band.begin()), mask.Address(0, band.begin()),
             result.stride, source.stride, mask.stride, result.width, int(band.size()));
    });
    return true;
}

} // namespace

bool BlendWithMask(Kernel::CBaseBitmap* result, const Kernel::CBaseBitmap* source, const Kernel::CBaseBitmap* mask,
                   bool allow16)
{
    using namespace Kernel;
    if (!result || !source || !mask) return false;
    if (result->GetSize() != source->GetSize() || result->GetSize() != mask->GetSize()) return false;
    if (GetIteratorType(*mask) != PIT_MONO || GetIteratorType(*source) != GetIteratorType(*result)) return false;
    if (result->GetColourOrder() != source->GetColourOrder()) return false; // CMYK beside KYMC
    const bool words = allow16 && result->GetBitsPerChannel() == 16 && source->GetBitsPerChannel() == 16;
    CMONO maskPixels(*mask);
    return VisitPixels(*result, [&](auto& resultPixels) {
        using It = std::decay_t<decltype(resultPixels)>;
        It sourcePixels(*source);
        if constexpr (It::kWide && It::kBytes % 2 == 0) {
            if (words) return BlendLayout<WORD, It::kBytes / 2>(resultPixels, sourcePixels, maskPixels);
        }
        return BlendLayout<BYTE, It::kBytes>(resultPixels, sourcePixels, maskPixels);
    });
}
