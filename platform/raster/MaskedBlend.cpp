#include "platform/raster/MaskedBlend.h"

#include "platform/kernel/PixelIterator.h"

#include <tbb/parallel_for.h>

#include <cstdint>
#include <cstring>

namespace {

// One loop per layout: Values stored values of type Channel per pixel; Full is mask 255 on
// the channels' scale (255, or 65280 for words).
template <class Channel, int Values>
void BlendRows(BYTE* resultRow, const BYTE* sourceRow, const BYTE* maskRow, std::ptrdiff_t resultStride,
               std::ptrdiff_t sourceStride, std::ptrdiff_t maskStride, int width, int rows)
{
    constexpr std::uint32_t full = sizeof(Channel) == 1 ? 255 : 65280;
    constexpr std::uint32_t scale = sizeof(Channel) == 1 ? 1 : 256;
    for (int y = 0; y < rows; ++y, resultRow += resultStride, sourceRow += sourceStride, maskRow += maskStride) {
        auto* r = reinterpret_cast<Channel*>(resultRow);
        auto* s = reinterpret_cast<const Channel*>(sourceRow);
        for (int x = 0; x < width; ++x, r += Values, s += Values) {
            const std::uint32_t m = maskRow[x] * scale;
            if (m == full) continue;
            if (m == 0) {
                std::memcpy(r, s, Values * sizeof(Channel));
                continue;
            }
            for (int c = 0; c < Values; ++c) r[c] = Channel((m * r[c] + (full - m) * s[c]) / full);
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
        BlendRows<Channel, Values>(result.Address(0, band.begin()), source.Address(0, band.begin()),
                                   mask.Address(0, band.begin()), result.stride, source.stride, mask.stride,
                                   result.width, int(band.size()));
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
