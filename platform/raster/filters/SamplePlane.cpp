/*
 * Copies one channel between interleaved bitmap rows and a tightly packed 16-bit plane. ReadPlane
 * and WritePlane find samples by the same channel step, so a plane goes back where it came from.
 * Neither checks depth or channel; CSampleLayout::valid answers for the depth and should be asked
 * first.
 */
#include "platform/raster/filters/SamplePlane.h"

#include <cstring>

CSampleLayout::CSampleLayout(const Kernel::CBaseBitmap& bitmap)
    : layout(bitmap.GetLayout())
{
    valid = bitmap.HasPixels() && layout.IsValid() && (layout.bitsPerChannel == 8 || layout.bitsPerChannel == 16);
    // Other depths also get 255 here, so the value means something only when valid is true.
    maxValue = layout.bitsPerChannel == 16 ? 65535 : 255;
}

CSamplePlane CSamplePlane::Transposed() const
{
    CSamplePlane t{height, width, std::vector<std::uint16_t>(samples.size())};
    // In a plane 3 wide and 2 high, the sample at x 2, y 0 moves from index 2 to 2 * 2 + 0 = 4.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.samples[std::size_t(x) * height + y] = Row(y)[x];
    return t;
}

CSamplePlane ReadPlane(const Kernel::CBaseBitmap& bitmap, int channel)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    CSamplePlane plane{bitmap.Width(), bitmap.Height(), {}};
    plane.samples.resize(std::size_t(plane.width) * std::size_t(plane.height));
    const int step = layout.channels;
    for (int y = 0; y < plane.height; ++y) {
        std::uint16_t* out = plane.Row(y);
        const BYTE* row = bitmap.GetRow(y);
        if (layout.bitsPerChannel == 8) {
            // Values are not scaled up: 8-bit samples stay 0 to 255.
            for (int x = 0; x < plane.width; ++x) out[x] = row[x * step + channel];
        } else {
            for (int x = 0; x < plane.width; ++x) std::memcpy(&out[x], row + 2 * (x * step + channel), 2);
        }
    }
    return plane;
}

void WritePlane(Kernel::CBaseBitmap& bitmap, int channel, const CSamplePlane& plane)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int step = layout.channels;
    for (int y = 0; y < plane.height; ++y) {
        const std::uint16_t* in = plane.Row(y);
        BYTE* row = bitmap.GetRow(y);
        if (layout.bitsPerChannel == 8) {
            // The cast keeps the low byte, so 256 would become 0; results must be clamped
            // beforehand.
            for (int x = 0; x < plane.width; ++x) row[x * step + channel] = BYTE(in[x]);
        } else {
            for (int x = 0; x < plane.width; ++x) std::memcpy(row + 2 * (x * step + channel), &in[x], 2);
        }
    }
}
