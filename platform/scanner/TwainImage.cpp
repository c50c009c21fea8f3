/*
 * Computes the size of a page from its description and turns a page into a bitmap. Both rest on
 * PixelBytes: CreateBitmap goes on only when the pixel buffer has exactly that size, which keeps
 * its row and sample indexing inside the buffer.
 */
#include "platform/scanner/TwainImage.h"

#include "platform/kernel/ColourOrder.h"

#include <cstring>
#include <limits>

namespace OndixGDI {

size_t TwainImageInfo::PixelBytes() const
{
    if (width <= 0 || height <= 0 || (samplesPerPixel != 1 && samplesPerPixel != 3) ||
        (bitsPerSample != 8 && bitsPerSample != 16))
        return 0;
    const size_t row = size_t(width) * size_t(samplesPerPixel) * size_t(bitsPerSample / 8);
    // Tested by division before multiplying, as a wrapped product would pass for a small page.
    if (row > std::numeric_limits<size_t>::max() / size_t(height)) return 0;
    return row * size_t(height);
}

Kernel::CPtr<CLtBitmap> CTwainImage::CreateBitmap() const
{
    const size_t bytes = info.PixelBytes();
    if (bytes == 0 || pixels.size() != bytes) return nullptr;
    const bool colour = info.samplesPerPixel == 3;
    Kernel::CPtr<CLtBitmap> bitmap(new CLtBitmap);
    if (!bitmap->Create(info.width, info.height, colour ? 24 : 8, colour ? Kernel::ColourOrder::BGR : Kernel::ColourOrder::Grey, 0))
        return nullptr;
    const int sampleBytes = info.bitsPerSample / 8;
    // The high byte of a 16-bit sample in the machine's order.
    int high = 0;
    if (sampleBytes == 2) {
        const unsigned short probe = 0x0100;
        // A little-endian machine stores 0x0100 as 00 01, so byte 1 holds the high part and high
        // is 1.
        high = reinterpret_cast<const BYTE*>(&probe)[1] == 1 ? 1 : 0;
    }
    const size_t sourceRow = size_t(info.width) * size_t(info.samplesPerPixel) * size_t(sampleBytes);
    for (int y = 0; y < info.height; ++y) {
        const BYTE* source = pixels.data() + size_t(y) * sourceRow;
        BYTE* target = bitmap->GetRow(y);
        for (int x = 0; x < info.width; ++x) {
            for (int s = 0; s < info.samplesPerPixel; ++s) {
                // Red-green-blue in, blue-first out.
                const int t = colour ? 2 - s : 0;
                // With 8-bit colour, x = 1 and s = 0, the red byte source[3] goes to target[5]; at
                // 16 bits on a little-endian machine it is source[7].
                target[x * info.samplesPerPixel + t] = source[(x * info.samplesPerPixel + s) * sampleBytes + high];
            }
        }
    }
    return bitmap;
}

} // namespace OndixGDI
