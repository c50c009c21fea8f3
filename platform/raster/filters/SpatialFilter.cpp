#include "platform/raster/filters/SpatialFilter.h"

#include "platform/kernel/ColourOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool CSpatialFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return false;
    // A divisor of 0 (from the registry or a file) counts as 1.
    const long divisor = m_kernel.divisor == 0 ? 1 : m_kernel.divisor;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    const int sampleBytes = layout.bitsPerChannel / 8;
    if (sampleBytes != 1 && sampleBytes != 2) return false;
    const int channels = layout.channels, bytes = bitmap->GetBytesPerPixel();
    const LONG width = bitmap->Width(), height = bitmap->Height();
    const long maximum = sampleBytes == 1 ? 255 : 65535;
    const size_t rowBytes = size_t(width) * size_t(bytes);
    // Three source rows, the ones above, at and below the row being written.
    std::vector<BYTE> rows[3];
    for (auto& row : rows) row.resize(rowBytes);
    const auto load = [&](std::vector<BYTE>& row, LONG y) {
        std::memcpy(row.data(), bitmap->GetRow(std::clamp<LONG>(y, 0, height - 1)), rowBytes);
    };
    load(rows[0], -1);
    load(rows[1], 0);
    for (LONG y = 0; y < height; ++y) {
        load(rows[2], y + 1);
        BYTE* out = bitmap->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const LONG columns[3] = {std::max<LONG>(x - 1, 0), x, std::min<LONG>(x + 1, width - 1)};
            for (int c = 0; c < channels; ++c) {
                if (c == layout.alphaIndex && !m_kernel.withAlpha) continue;
                long sum = 0;
                for (int ky = 0; ky < 3; ++ky)
                    for (int kx = 0; kx < 3; ++kx)
                        sum += m_kernel.weights[size_t(ky * 3 + kx)] *
                               long(Kernel::ReadSample(&rows[ky][size_t(columns[kx]) * size_t(bytes)], c, sampleBytes));
                const long value = std::clamp(sum / divisor + m_kernel.offset, 0L, maximum);
                Kernel::WriteSample(out + size_t(x) * size_t(bytes), c, sampleBytes, unsigned(value));
            }
        }
        std::swap(rows[0], rows[1]);
        std::swap(rows[1], rows[2]);
    }
    return true;
}
