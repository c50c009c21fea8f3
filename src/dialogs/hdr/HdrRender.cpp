/*
 * Turns float planes into an interleaved bitmap and counts the luminance of a finished picture.
 * RenderOutput checks the planes, scales and clamps the samples, and runs the white balance filter
 * over the bitmap only when temperature or saturation is not 0. An empty pointer reports failure
 * at any of these steps.
 */
#include "src/dialogs/hdr/HdrRender.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectFilter.h"
#include "src/hdr/FloatPlane.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <algorithm>
#include <cmath>

namespace HdrRender {

Kernel::CPtr<LockedBitmap> RenderOutput(const Planes& redGreenBlue, bool sixteenBits, int temperature, int saturation)
{
    if (redGreenBlue.size() != 3) return {};
    // The loops below read all three planes with the first one's width and height, so a smaller
    // plane would be read past its end.
    for (const auto& plane : redGreenBlue)
        if (!plane || plane->GetSize() != redGreenBlue[0]->GetSize()) return {};
    const int width = redGreenBlue[0]->Width(), height = redGreenBlue[0]->Height();
    const int bytes = sixteenBits ? 2 : 1;
    const double top = sixteenBits ? 65535 : 255;
    Kernel::CPtr<LockedBitmap> result(new CMemoryBitmap);
    if (!result->CreateBitmap(width, height, 32 * bytes, Kernel::ColourOrder::BGR, 0, false, 0)) return {};
    for (int y = 0; y < height; ++y) {
        const float* rgb[3] = {HdrPlanes::FloatRow(*redGreenBlue[0], y), HdrPlanes::FloatRow(*redGreenBlue[1], y),
                               HdrPlanes::FloatRow(*redGreenBlue[2], y)};
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = result->GetBits(CPoint(x, y));
            for (int c = 0; c < 3; ++c) {
                // Halves round up; NaN ends at 0.
                const double v = std::floor(double(rgb[c][x]) * top + 0.5);
                // At 8 bits 0.5 becomes 128, while 1.2 gives 306 and is cut to 255. The planes
                // come red first and the bitmap is blue first, hence 2 - c.
                Kernel::WriteSample(pixel, 2 - c, bytes, unsigned(v > 0 ? std::min(v, top) : 0));
            }
            Kernel::WriteSample(pixel, 3, bytes, unsigned(top));
        }
    }
    if (temperature != 0 || saturation != 0) {
        CWhiteBalanceParams balance;
        balance.m_greyWorld = false;
        balance.m_temperature = temperature;
        balance.m_tint = 0;
        balance.m_saturation = saturation;
        if (!balance.CreateFilter()->Do(result.get())) return {};
    }
    return result;
}

std::array<int, 256> LuminanceHistogram(const LockedBitmap& picture)
{
    std::array<int, 256> bins{};
    if (picture.GetBitsPerPixel() != 32) return bins;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const BYTE* p = picture.GetBits(CPoint(x, y));
            if (p[3] == 0) continue;
            // The weights add up to 1, so the index stays within 0 to 255; pure green gives
            // 149.685 and counts in bin 150.
            ++bins[size_t(std::lround(0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]))];
        }
    return bins;
}

} // namespace HdrRender
