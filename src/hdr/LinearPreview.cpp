/*
 * Encodes three linear float planes pixel by pixel into display bytes, and returns with the
 * preview untouched when the planes or its format do not fit.
 */
#include "src/hdr/LinearPreview.h"

#include "src/hdr/FloatPlane.h"

#include <algorithm>
#include <cmath>

namespace {

// One linear value as a display byte; single precision but for the rounding.
BYTE SrgbByte(float v)
{
    if (!(v > 0.0f)) v = 0.0f; // also not-a-number
    // For example, v = 0.25 gives e of about 0.537 and the byte 137; v = 2 gives e above 1 and is
    // cut to 255.
    const float e = v > 0.0031308f ? 1.055f * std::pow(v, 0.41666666f) - 0.055f : 12.92f * v;
    return BYTE(std::clamp(std::lround(double(e) * 255.0), 0L, 255L));
}

} // namespace

void ConvertLinearPlanesToPreview(const std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>& planes,
                                  Kernel::CBaseBitmap& preview)
{
    if (planes.size() < 3 || !planes[0] || !planes[1] || !planes[2] || preview.GetBitsPerPixel() != 32) return;
    const int width = std::min(planes[0]->Width(), preview.Width());
    const int height = std::min(planes[0]->Height(), preview.Height());
    // The size came from the first plane alone, so a smaller one among the others would be read
    // past its end.
    for (const auto& plane : planes)
        if (plane->Width() < width || plane->Height() < height) return;
    for (int y = 0; y < height; ++y) {
        BYTE* out = preview.GetRow(y);
        const float* sample[3] = {HdrPlanes::FloatRow(*planes[0], y), HdrPlanes::FloatRow(*planes[1], y),
                                  HdrPlanes::FloatRow(*planes[2], y)};
        for (int x = 0; x < width; ++x, out += 4) {
            for (int c = 0; c < 3; ++c) out[c] = SrgbByte(sample[c][x]);
            out[3] = 255;
        }
    }
}
