/*
 * Blurs in two passes that both hand lines of floats to CRecursiveGaussian::Filter. The first
 * takes blocks of columns, reads them premultiplied, filters them down the whole height and stores
 * the needed rows in CTurnedColumns. The second filters that store band by band across the width
 * and writes the needed pixels to the destination. It can start only after every column block is
 * done, because each band holds pixels from all columns. Parts of a pass write to separate places
 * and take their working buffers from their own thread.
 */
#include "platform/raster/filters/RecursiveBlur.h"

#include "platform/raster/filters/LargeFloats.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Pixels per column block and rows per band: 16 pixels keep the lanes a multiple of 4 at any
// channel count.
constexpr int kRecursiveBlock = 16;

struct RecursiveScratch {
    CFloatScratch in, out, row;
};

// Each thread reuses one set of buffers from part to part. Their contents belong to the part now
// running, so the reference must not be handed to another thread.
RecursiveScratch& RecursiveScratchOfThisThread()
{
    static thread_local RecursiveScratch scratch;
    return scratch;
}

// The column pass's result for the rows of need: band b (kRecursiveBlock rows from
// need.top + b * kRecursiveBlock) holds, for each x, that band's pixels in row order.
class CTurnedColumns {
public:
    // Throws std::bad_alloc when memory runs out.
    explicit CTurnedColumns(const CBlurJob& job)
        : m_channels(job.format.channels), m_width(job.width), m_top(job.need.top),
          m_values(size_t((job.need.Height() + kRecursiveBlock - 1) / kRecursiveBlock) * size_t(m_width) *
                   size_t(LineFloats()))
    {
    }
    // The floats of one x within a band, 64 for four channels. A short last band keeps the full
    // length, so the same offsets hold in every band.
    std::ptrdiff_t LineFloats() const { return std::ptrdiff_t(kRecursiveBlock) * m_channels; }
    float* Band(int b) { return m_values.Data() + std::ptrdiff_t(b) * m_width * LineFloats(); }
    float* Pixel(int x, int y)
    {
        // With need.top at 10, y = 45 is row 35, which lands in band 2 at place 3.
        const int row = y - m_top;
        return Band(row / kRecursiveBlock) + std::ptrdiff_t(x) * LineFloats() +
               std::ptrdiff_t(row % kRecursiveBlock) * m_channels;
    }

private:
    // These must stay declared before m_values, whose size is computed from them during
    // construction.
    const int m_channels, m_width, m_top;
    CLargeFloats m_values; // not cleared: every value read is written first
};

void ColumnBlock(const CBlurJob& job, const CRecursiveGaussian& gaussian, int x, int count, CTurnedColumns& turned,
                 RecursiveScratch& scratch)
{
    const int ch = job.format.channels;
    const int lanes = count * ch;
    float* in = scratch.in.Reserve(size_t(lanes) * size_t(job.height));
    float* out = scratch.out.Reserve(size_t(lanes) * size_t(job.height));
    // Reads every row, not just those of need, since rows outside it still flow into the result
    // through the recursion.
    for (int y = 0; y < job.height; ++y)
        ReadPremultiplied(job.format, job.SourcePixel(x, y), count, in + std::ptrdiff_t(y) * lanes);
    gaussian.Filter(in, lanes, out, lanes, job.height, lanes, job.extend);
    for (int y = job.need.top; y < job.need.bottom; ++y) {
        const float* from = out + std::ptrdiff_t(y) * lanes;
        for (int i = 0; i < count; ++i) CopyPixelFloats(from + i * ch, turned.Pixel(x + i, y), ch);
    }
}

void RowBand(const CBlurJob& job, const CRecursiveGaussian& gaussian, int b, CTurnedColumns& turned,
             RecursiveScratch& scratch)
{
    const int top = job.need.top + b * kRecursiveBlock;
    // The last band may hold fewer rows. Only rows * ch lanes are then filtered, which keeps the
    // unwritten rest of each line from being read.
    const int rows = std::min(kRecursiveBlock, job.need.bottom - top);
    const std::ptrdiff_t line = turned.LineFloats();
    const int ch = job.format.channels;
    float* out = scratch.out.Reserve(size_t(line) * size_t(job.width));
    // A line here is one x, so running along the lines blurs horizontally.
    gaussian.Filter(turned.Band(b), line, out, line, job.width, rows * ch, job.extend);
    float* row = scratch.row.Reserve(size_t(job.need.Width()) * size_t(ch));
    for (int i = 0; i < rows; ++i) {
        // out covers the full width, so the columns left of need are skipped; stepping by line
        // then gathers row i back into adjacent pixels.
        const float* from = out + job.need.left * line + i * ch;
        for (int x = 0; x < job.need.Width(); ++x) CopyPixelFloats(from + x * line, row + x * ch, ch);
        WriteUnpremultiplied(job.format, row, job.need.Width(), job.DestPixel(job.need.left, top + i));
    }
}

} // namespace

bool RecursiveBlur(const CBlurJob& job, const CRecursiveGaussian& gaussian, CEffectFilterProgress* progress)
{
    std::unique_ptr<CTurnedColumns> turned;
    try {
        turned = std::make_unique<CTurnedColumns>(job);
    } catch (const std::bad_alloc&) {
        // Nothing has been written to the destination at this point.
        return false;
    }
    // Rounds up: 100 columns make 7 blocks, the last of them 4 wide.
    const int blocks = (job.width + kRecursiveBlock - 1) / kRecursiveBlock;
    const bool columnsDone = RunBlurParts(
        blocks,
        [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const int x = i * kRecursiveBlock;
                ColumnBlock(job, gaussian, x, std::min(kRecursiveBlock, job.width - x), *turned, RecursiveScratchOfThisThread());
            }
        },
        progress, 0, 50);
    // After a stopped column pass some of turned was never written, so the row pass must not run.
    if (!columnsDone) return false;
    const int bands = (job.need.Height() + kRecursiveBlock - 1) / kRecursiveBlock;
    return RunBlurParts(
        bands,
        [&](int begin, int end) {
            for (int b = begin; b < end; ++b) RowBand(job, gaussian, b, *turned, RecursiveScratchOfThisThread());
        },
        progress, 50, 100);
}
