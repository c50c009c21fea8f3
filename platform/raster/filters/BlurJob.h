#pragma once
// What one run of a separable blur reads and writes, shared by its direct (kernel) and
// recursive forms, and the parallel loop they run their pieces in.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/PremultipliedRows.h"

#include <functional>

struct CBlurJob {
    explicit CBlurJob(const CPremultipliedFormat& sampleFormat) : format(sampleFormat) {}

    CPremultipliedFormat format;
    // The source's rows: row y starts at sourceBits + (y - firstSourceRow) * sourceStride.
    const BYTE* sourceBits = nullptr;
    std::ptrdiff_t sourceStride = 0;
    int firstSourceRow = 0;
    int width = 0;  // of the source
    int height = 0; // of the source
    BYTE* destBits = nullptr;
    std::ptrdiff_t destStride = 0;
    CRect need;          // the source pixels whose blurred values are written
    CPoint to;           // where need's top-left pixel goes in the destination
    bool extend = false; // beyond the edges: copies of the edge pixels, else 0

    const BYTE* SourcePixel(int x, int y) const
    {
        return sourceBits + std::ptrdiff_t(y - firstSourceRow) * sourceStride +
               std::ptrdiff_t(x) * format.BytesPerPixel();
    }
    // The destination pixel that receives the blur of source pixel (x, y) of need.
    BYTE* DestPixel(int x, int y) const
    {
        return destBits + std::ptrdiff_t(y - need.top + to.y) * destStride +
               std::ptrdiff_t(x - need.left + to.x) * format.BytesPerPixel();
    }
};

// Runs work over [0, count) in parallel pieces. With a progress sink the range is done in a
// few consecutive parts, and between them the sink hears a percentage from `from` to `to`;
// false when it asks to stop.
bool RunBlurParts(int count, const std::function<void(int begin, int end)>& work, CEffectFilterProgress* progress,
                  int from, int to);
