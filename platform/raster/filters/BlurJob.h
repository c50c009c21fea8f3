#pragma once
// What one run of a separable blur reads and writes, shared by its direct (kernel) and
// recursive forms, and the parallel loop and working memory of their pieces.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/PremultipliedRows.h"

#include <cstring>
#include <functional>
#include <memory>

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

// Samples a worker thread keeps from one blur to the next (thread_local), so that the pieces
// of a blur neither allocate nor touch fresh pages; grown as needed, never cleared.
template <class Sample> class CBlurScratch {
public:
    Sample* Reserve(size_t count)
    {
        if (count > m_size) {
            m_data = std::make_unique_for_overwrite<Sample[]>(count);
            m_size = count;
        }
        return m_data.get();
    }

private:
    std::unique_ptr<Sample[]> m_data;
    size_t m_size = 0;
};
using CFloatScratch = CBlurScratch<float>;

// Copies one pixel of floats; a copy of a size known here rather than a library call.
inline void CopyPixelFloats(const float* from, float* to, int channels)
{
    switch (channels) {
    case 1: std::memcpy(to, from, sizeof(float)); break;
    case 2: std::memcpy(to, from, 2 * sizeof(float)); break;
    case 3: std::memcpy(to, from, 3 * sizeof(float)); break;
    case 4: std::memcpy(to, from, 4 * sizeof(float)); break;
    default: std::memcpy(to, from, 5 * sizeof(float)); break;
    }
}
