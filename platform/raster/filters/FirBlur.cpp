#include "platform/raster/filters/FirBlur.h"

#include "platform/raster/filters/SymmetricFir.h"

#include <algorithm>

namespace {

constexpr int kColumnBlock = 64; // pixels of a column block, so that its rows stay in cache
// Output rows a task makes: up to 64, fewer where rows are so long that the band would pass
// this many bytes (it is kept per thread).
constexpr int kMostBandRows = 64;
constexpr std::ptrdiff_t kBandBytes = std::ptrdiff_t(8) << 20;

struct FirScratch {
    CFloatScratch columns; // one column block of the band's source rows, r rows above and below
    CFloatScratch band;    // the band after the column pass, r pixels beyond each side
    CFloatScratch row;     // one finished row
};

FirScratch& FirScratchOfThisThread()
{
    static thread_local FirScratch scratch;
    return scratch;
}

class CFirBand {
public:
    CFirBand(const CBlurJob& job, const std::vector<float>& kernel)
        : m_job(job), m_r(int(kernel.size() / 2)), m_half(kernel.begin() + m_r, kernel.end()),
          m_channels(job.format.channels), m_left(job.need.left - m_r),
          m_rowFloats(std::ptrdiff_t(job.need.Width() + 2 * m_r) * m_channels),
          m_firstColumn(std::max(0, m_left)), m_endColumn(std::min(job.width, job.need.right + m_r)),
          m_bandRows(int(std::clamp<std::ptrdiff_t>(kBandBytes / (m_rowFloats * std::ptrdiff_t(sizeof(float))), 1,
                                                    kMostBandRows)))
    {
    }

    int Rows() const { return m_bandRows; }

    // Rows [top, bottom) of need into the destination.
    void Run(int top, int bottom) const
    {
        FirScratch& scratch = FirScratchOfThisThread();
        float* band = scratch.band.Reserve(size_t(m_rowFloats) * size_t(bottom - top));
        for (int x = m_firstColumn; x < m_endColumn; x += kColumnBlock)
            ColumnPass(top, bottom, x, std::min(kColumnBlock, m_endColumn - x), scratch.columns, band);
        const int width = m_job.need.Width();
        float* row = scratch.row.Reserve(size_t(width) * size_t(m_channels));
        for (int y = top; y < bottom; ++y) {
            float* line = band + std::ptrdiff_t(y - top) * m_rowFloats;
            PadRow(line);
            SymmetricFir(line, m_channels, m_half, row, width * m_channels);
            WriteUnpremultiplied(m_job.format, row, width, m_job.DestPixel(m_job.need.left, y));
        }
    }

private:
    // Rows [top, bottom) of columns [x, x + count) into the band.
    void ColumnPass(int top, int bottom, int x, int count, CFloatScratch& scratch, float* band) const
    {
        const int stride = count * m_channels;
        const int rows = bottom - top + 2 * m_r;
        float* columns = scratch.Reserve(size_t(stride) * size_t(rows));
        for (int i = 0; i < rows; ++i) {
            float* out = columns + std::ptrdiff_t(i) * stride;
            int y = top - m_r + i;
            if (y < 0 || y >= m_job.height) {
                if (!m_job.extend) {
                    std::fill(out, out + stride, 0.0f);
                    continue;
                }
                y = std::clamp(y, 0, m_job.height - 1);
            }
            ReadPremultiplied(m_job.format, m_job.SourcePixel(x, y), count, out);
        }
        const auto bandAt = [&](int i) {
            return band + std::ptrdiff_t(i) * m_rowFloats + std::ptrdiff_t(x - m_left) * m_channels;
        };
        int i = 0;
        for (; i + 2 <= bottom - top; i += 2)
            SymmetricFirPair(columns + std::ptrdiff_t(i) * stride, stride, m_half, bandAt(i), bandAt(i + 1), stride);
        if (i < bottom - top) SymmetricFir(columns + std::ptrdiff_t(i) * stride, stride, m_half, bandAt(i), stride);
    }

    // The pixels of a band row beyond the picture's sides: 0, or copies of the side pixels.
    void PadRow(float* line) const
    {
        const int ch = m_channels;
        const int before = m_firstColumn - m_left;
        const int after = m_job.need.right + m_r - m_endColumn;
        const float* first = line + std::ptrdiff_t(before) * ch;
        float* end = line + m_rowFloats - std::ptrdiff_t(after) * ch;
        const float* last = end - ch;
        for (int i = 0; i < before; ++i)
            for (int c = 0; c < ch; ++c) line[i * ch + c] = m_job.extend ? first[c] : 0.0f;
        for (int i = 0; i < after; ++i)
            for (int c = 0; c < ch; ++c) end[i * ch + c] = m_job.extend ? last[c] : 0.0f;
    }

    const CBlurJob& m_job;
    const int m_r;
    const std::vector<float> m_half; // centre tap first
    const int m_channels;
    const int m_left;                     // the band's first pixel column: r left of need
    const std::ptrdiff_t m_rowFloats;     // floats of a band row
    const int m_firstColumn, m_endColumn; // the source columns the band holds
    const int m_bandRows;
};

} // namespace

bool FirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress)
{
    const CFirBand band(job, kernel);
    const int bands = (job.need.Height() + band.Rows() - 1) / band.Rows();
    return RunBlurParts(
        bands,
        [&](int begin, int end) {
            for (int b = begin; b < end; ++b) {
                const int top = job.need.top + b * band.Rows();
                band.Run(top, std::min(top + band.Rows(), job.need.bottom));
            }
        },
        progress, 0, 100);
}
