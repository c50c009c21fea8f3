/*
 * Convolves a bitmap in place through a sliding window of row copies, so that pixels already
 * overwritten can still be read. The kernel's side is not stored: OfSize fixes it by the number of
 * weights, and Size works it out again for the loops here and for a tile's reach. Do turns down
 * missing pixels, other sample widths and an empty kernel before it writes anything.
 */
#include "platform/raster/filters/SpatialFilter.h"

#include "platform/kernel/ColourOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

CSpatialFilterKernel CSpatialFilterKernel::OfSize(int size)
{
    CSpatialFilterKernel kernel;
    // Setting the lowest bit takes an even size up to the next odd one: 4 becomes 5 and 0 becomes
    // 1.
    size = std::max(1, size | 1);
    kernel.weights.assign(size_t(size) * size_t(size), 0);
    return kernel;
}

int CSpatialFilterKernel::Size() const
{
    // The largest odd side whose square fits: 9 to 24 weights give 3, and none at all still gives
    // 1.
    int size = 1;
    while (size_t(size + 2) * size_t(size + 2) <= weights.size()) size += 2;
    return size;
}

bool CSpatialFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return false;
    // A divisor of 0 (from the registry or a file) counts as 1.
    const long divisor = m_kernel.divisor == 0 ? 1 : m_kernel.divisor;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    const int sampleBytes = layout.bitsPerChannel / 8;
    if (sampleBytes != 1 && sampleBytes != 2) return false;
    if (m_kernel.weights.empty()) return false;
    const int size = m_kernel.Size(), reach = size / 2;
    const int channels = layout.channels, bytes = bitmap->GetBytesPerPixel();
    const LONG width = bitmap->Width(), height = bitmap->Height();
    const long maximum = sampleBytes == 1 ? 255 : 65535;
    const size_t rowBytes = size_t(width) * size_t(bytes);
    // The source rows from reach above to reach below the row being written.
    std::vector<std::vector<BYTE>> rows(static_cast<size_t>(size), std::vector<BYTE>(rowBytes));
    const auto load = [&](std::vector<BYTE>& row, LONG y) {
        std::memcpy(row.data(), bitmap->GetRow(std::clamp<LONG>(y, 0, height - 1)), rowBytes);
    };
    for (int k = 0; k < size - 1; ++k) load(rows[size_t(k)], k - reach);
    std::vector<LONG> columns(static_cast<size_t>(size));
    for (LONG y = 0; y < height; ++y) {
        // The row read here is y or one below it, even when clamped, so it has not been written
        // yet.
        load(rows[size_t(size - 1)], y + reach);
        BYTE* out = bitmap->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            for (int k = 0; k < size; ++k) columns[size_t(k)] = std::clamp<LONG>(x + k - reach, 0, width - 1);
            for (int c = 0; c < channels; ++c) {
                if (c == layout.alphaIndex && !m_kernel.withAlpha) continue;
                long sum = 0;
                for (int ky = 0; ky < size; ++ky)
                    for (int kx = 0; kx < size; ++kx)
                        sum += m_kernel.weights[size_t(ky * size + kx)] *
                               long(Kernel::ReadSample(&rows[size_t(ky)][size_t(columns[size_t(kx)]) * size_t(bytes)], c, sampleBytes));
                const long value = std::clamp(sum / divisor + m_kernel.offset, 0L, maximum);
                Kernel::WriteSample(out + size_t(x) * size_t(bytes), c, sampleBytes, unsigned(value));
            }
        }
        // The oldest row moves to the last slot, where the next load overwrites it.
        std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    }
    return true;
}
