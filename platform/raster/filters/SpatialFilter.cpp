#include "platform/raster/filters/SpatialFilter.h"

#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

CSpatialFilterKernel::CSpatialFilterKernel(int size)
{
    for (auto& row : k) std::fill(std::begin(row), std::end(row), 1);
    k[1][1] = size;
    divisor = size + 8;
}

bool CSpatialFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    const CSampleLayout samples(*bitmap);
    if (!samples.valid) return false;
    const int divisor = m_kernel.divisor != 0 ? m_kernel.divisor : 1;
    const int w = bitmap->Width(), h = bitmap->Height();
    for (int c = 0; c < samples.layout.channels; ++c) {
        if (c == samples.layout.alphaIndex && !m_flag) continue;
        const CSamplePlane in = ReadPlane(*bitmap, c);
        CSamplePlane out = in;
        tbb::parallel_for(tbb::blocked_range<int>(0, h), [&](const tbb::blocked_range<int>& rows) {
            for (int y = rows.begin(); y < rows.end(); ++y)
                for (int x = 0; x < w; ++x) {
                    long long sum = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                            sum += (long long)m_kernel.k[dy + 1][dx + 1] * in.Row(sy)[sx];
                        }
                    const long long v = sum / divisor + m_kernel.offset;
                    out.Row(y)[x] = std::uint16_t(std::clamp<long long>(v, 0, samples.maxValue));
                }
        });
        WritePlane(*bitmap, c, out);
        if (IsAborting()) return false;
    }
    return ReportProgress(1, 1);
}
