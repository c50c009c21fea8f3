#include "platform/raster/filters/RecursiveBlur.h"

#include <tbb/enumerable_thread_specific.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Pixels per column block and rows per band: 16 pixels keep the lanes a multiple of 4 at any
// channel count.
constexpr int kRecursiveBlock = 16;

struct RecursiveScratch {
    std::vector<float> in, out, row;
};

// The column pass's result for the rows of need: band b (kRecursiveBlock rows from
// need.top + b * kRecursiveBlock) holds, for each x, that band's pixels in row order.
class CTurnedColumns {
public:
    explicit CTurnedColumns(const CBlurJob& job)
        : m_channels(job.format.channels), m_width(job.width), m_top(job.need.top),
          m_values(std::make_unique_for_overwrite<float[]>(size_t((job.need.Height() + kRecursiveBlock - 1) /
                                                                   kRecursiveBlock) *
                                                            size_t(m_width) * size_t(LineFloats())))
    {
    }
    std::ptrdiff_t LineFloats() const { return std::ptrdiff_t(kRecursiveBlock) * m_channels; }
    float* Band(int b) { return m_values.get() + std::ptrdiff_t(b) * m_width * LineFloats(); }
    float* Pixel(int x, int y)
    {
        const int row = y - m_top;
        return Band(row / kRecursiveBlock) + std::ptrdiff_t(x) * LineFloats() +
               std::ptrdiff_t(row % kRecursiveBlock) * m_channels;
    }

private:
    const int m_channels, m_width, m_top;
    std::unique_ptr<float[]> m_values; // not cleared: every value read is written first
};

void ColumnBlock(const CBlurJob& job, const CRecursiveGaussian& gaussian, int x, int count, CTurnedColumns& turned,
                 RecursiveScratch& scratch)
{
    const int ch = job.format.channels;
    const int lanes = count * ch;
    scratch.in.resize(size_t(lanes) * size_t(job.height));
    scratch.out.resize(scratch.in.size());
    for (int y = 0; y < job.height; ++y)
        ReadPremultiplied(job.format, job.SourcePixel(x, y), count, scratch.in.data() + std::ptrdiff_t(y) * lanes);
    gaussian.Filter(scratch.in.data(), lanes, scratch.out.data(), lanes, job.height, lanes, job.extend);
    for (int y = job.need.top; y < job.need.bottom; ++y) {
        const float* from = scratch.out.data() + std::ptrdiff_t(y) * lanes;
        for (int i = 0; i < count; ++i) std::memcpy(turned.Pixel(x + i, y), from + i * ch, sizeof(float) * size_t(ch));
    }
}

void RowBand(const CBlurJob& job, const CRecursiveGaussian& gaussian, int b, CTurnedColumns& turned,
             RecursiveScratch& scratch)
{
    const int top = job.need.top + b * kRecursiveBlock;
    const int rows = std::min(kRecursiveBlock, job.need.bottom - top);
    const std::ptrdiff_t line = turned.LineFloats();
    scratch.out.resize(size_t(line) * size_t(job.width));
    gaussian.Filter(turned.Band(b), line, scratch.out.data(), line, job.width, rows * job.format.channels,
                    job.extend);
    const int ch = job.format.channels;
    scratch.row.resize(size_t(job.need.Width()) * size_t(ch));
    for (int i = 0; i < rows; ++i) {
        const float* from = scratch.out.data() + job.need.left * line + i * ch;
        for (int x = 0; x < job.need.Width(); ++x)
            std::memcpy(scratch.row.data() + x * ch, from + x * line, sizeof(float) * size_t(ch));
        WriteUnpremultiplied(job.format, scratch.row.data(), job.need.Width(), job.DestPixel(job.need.left, top + i));
    }
}

} // namespace

bool RecursiveBlur(const CBlurJob& job, const CRecursiveGaussian& gaussian, CEffectFilterProgress* progress)
{
    std::unique_ptr<CTurnedColumns> turned;
    try {
        turned = std::make_unique<CTurnedColumns>(job);
    } catch (const std::bad_alloc&) {
        return false;
    }
    tbb::enumerable_thread_specific<RecursiveScratch> scratch;
    const int blocks = (job.width + kRecursiveBlock - 1) / kRecursiveBlock;
    const bool columnsDone = RunBlurParts(
        blocks,
        [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const int x = i * kRecursiveBlock;
                ColumnBlock(job, gaussian, x, std::min(kRecursiveBlock, job.width - x), *turned, scratch.local());
            }
        },
        progress, 0, 50);
    if (!columnsDone) return false;
    const int bands = (job.need.Height() + kRecursiveBlock - 1) / kRecursiveBlock;
    return RunBlurParts(
        bands,
        [&](int begin, int end) {
            for (int b = begin; b < end; ++b) RowBand(job, gaussian, b, *turned, scratch.local());
        },
        progress, 50, 100);
}
