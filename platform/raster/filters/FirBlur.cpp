#include "platform/raster/filters/FirBlur.h"

#include "platform/raster/filters/FixedPointFir.h"
#include "platform/raster/filters/SymmetricFir.h"

#include <algorithm>

namespace {

// Output rows a task makes: up to 64, fewer where rows are so long that the band would pass
// this many bytes (it is kept per thread).
constexpr int kMostBandRows = 64;
constexpr std::ptrdiff_t kBandBytes = std::ptrdiff_t(8) << 20;

// The band's arithmetic: premultiplied floats, the kernel as it is.
struct FloatSamples {
    using Sample = float;
    static constexpr int kColumnBlock = 64; // pixels of a column block, so that its rows stay in cache
    using Taps = std::vector<float>;
    static Taps HalfOf(const std::vector<float>& kernel)
    {
        return Taps(kernel.begin() + std::ptrdiff_t(kernel.size() / 2), kernel.end());
    }
    static void Read(const CBlurJob& job, const BYTE* pixels, int count, float* out)
    {
        ReadPremultiplied(job.format, pixels, count, out);
    }
    static void Line(const float* in, std::ptrdiff_t step, const Taps& half, float* out, int count)
    {
        SymmetricFir(in, step, half, out, count);
    }
    static void LinePair(const float* in, std::ptrdiff_t step, const Taps& half, float* out0, float* out1, int count)
    {
        SymmetricFirPair(in, step, half, out0, out1, count);
    }
};

// The band's arithmetic at 8 bits, four samples a pixel with alpha last: 15-bit fixed point.
struct FixedPointSamples {
    using Sample = std::uint16_t;
    // Wider blocks: each source row is read in longer runs, which keeps the memory busy.
    static constexpr int kColumnBlock = 2048;
    using Taps = std::vector<std::uint16_t>;
    static Taps HalfOf(const std::vector<float>& kernel) { return FixedPointTaps(kernel); }
    static void Read(const CBlurJob&, const BYTE* pixels, int count, Sample* out) { ReadFixedPoint(pixels, count, out); }
    static void Line(const Sample* in, std::ptrdiff_t step, const Taps& half, Sample* out, int count)
    {
        FixedPointFir(in, step, half, out, count);
    }
    static void LinePair(const Sample* in, std::ptrdiff_t step, const Taps& half, Sample* out0, Sample* out1,
                         int count)
    {
        FixedPointFir(in, step, half, out0, count);
        FixedPointFir(in + step, step, half, out1, count);
    }
};

template <class Sample> struct FirScratch {
    CBlurScratch<Sample> columns; // one column block of the band's source rows, r rows above and below
    CBlurScratch<Sample> band;    // the band after the column pass, r pixels beyond each side
    CBlurScratch<Sample> row;     // one finished row
};

template <class Sample> FirScratch<Sample>& FirScratchOfThisThread()
{
    static thread_local FirScratch<Sample> scratch;
    return scratch;
}

template <class Samples> class CFirBand {
public:
    using Sample = typename Samples::Sample;
    using Finish = std::function<void(int y, const Sample* row)>;

    CFirBand(const CBlurJob& job, const std::vector<float>& kernel, const Finish& finish)
        : m_job(job), m_finish(finish), m_r(int(kernel.size() / 2)), m_half(Samples::HalfOf(kernel)),
          m_channels(job.format.channels), m_left(job.need.left - m_r),
          m_rowSamples(std::ptrdiff_t(job.need.Width() + 2 * m_r) * m_channels),
          m_firstColumn(std::max(0, m_left)), m_endColumn(std::min(job.width, job.need.right + m_r)),
          m_bandRows(int(std::clamp<std::ptrdiff_t>(kBandBytes / (m_rowSamples * std::ptrdiff_t(sizeof(Sample))), 1,
                                                    kMostBandRows)))
    {
    }

    int Rows() const { return m_bandRows; }

    // Rows [top, bottom) of need, each finished row handed on.
    void Run(int top, int bottom) const
    {
        FirScratch<Sample>& scratch = FirScratchOfThisThread<Sample>();
        Sample* band = scratch.band.Reserve(size_t(m_rowSamples) * size_t(bottom - top));
        for (int x = m_firstColumn; x < m_endColumn; x += Samples::kColumnBlock)
            ColumnPass(top, bottom, x, std::min(Samples::kColumnBlock, m_endColumn - x), scratch.columns, band);
        const int width = m_job.need.Width();
        Sample* row = scratch.row.Reserve(size_t(width) * size_t(m_channels));
        for (int y = top; y < bottom; ++y) {
            Sample* line = band + std::ptrdiff_t(y - top) * m_rowSamples;
            PadRow(line);
            Samples::Line(line, m_channels, m_half, row, width * m_channels);
            m_finish(y, row);
        }
    }

private:
    // Rows [top, bottom) of columns [x, x + count) into the band.
    void ColumnPass(int top, int bottom, int x, int count, CBlurScratch<Sample>& scratch, Sample* band) const
    {
        const int stride = count * m_channels;
        const int rows = bottom - top + 2 * m_r;
        Sample* columns = scratch.Reserve(size_t(stride) * size_t(rows));
        for (int i = 0; i < rows; ++i) {
            Sample* out = columns + std::ptrdiff_t(i) * stride;
            int y = top - m_r + i;
            if (y < 0 || y >= m_job.height) {
                if (!m_job.extend) {
                    std::fill(out, out + stride, Sample(0));
                    continue;
                }
                y = std::clamp(y, 0, m_job.height - 1);
            }
            Samples::Read(m_job, m_job.SourcePixel(x, y), count, out);
        }
        const auto bandAt = [&](int i) {
            return band + std::ptrdiff_t(i) * m_rowSamples + std::ptrdiff_t(x - m_left) * m_channels;
        };
        int i = 0;
        for (; i + 2 <= bottom - top; i += 2)
            Samples::LinePair(columns + std::ptrdiff_t(i) * stride, stride, m_half, bandAt(i), bandAt(i + 1), stride);
        if (i < bottom - top) Samples::Line(columns + std::ptrdiff_t(i) * stride, stride, m_half, bandAt(i), stride);
    }

    // The pixels of a band row beyond the picture's sides: 0, or copies of the side pixels.
    void PadRow(Sample* line) const
    {
        const int ch = m_channels;
        const int before = m_firstColumn - m_left;
        const int after = m_job.need.right + m_r - m_endColumn;
        const Sample* first = line + std::ptrdiff_t(before) * ch;
        Sample* end = line + m_rowSamples - std::ptrdiff_t(after) * ch;
        const Sample* last = end - ch;
        for (int i = 0; i < before; ++i)
            for (int c = 0; c < ch; ++c) line[i * ch + c] = m_job.extend ? first[c] : Sample(0);
        for (int i = 0; i < after; ++i)
            for (int c = 0; c < ch; ++c) end[i * ch + c] = m_job.extend ? last[c] : Sample(0);
    }

    const CBlurJob& m_job;
    const Finish& m_finish;
    const int m_r;
    const typename Samples::Taps m_half; // centre tap first
    const int m_channels;
    const int m_left;                     // the band's first pixel column: r left of need
    const std::ptrdiff_t m_rowSamples;    // samples of a band row
    const int m_firstColumn, m_endColumn; // the source columns the band holds
    const int m_bandRows;
};

template <class Samples>
bool RunFirBands(const CBlurJob& job, const std::vector<float>& kernel,
                 const typename CFirBand<Samples>::Finish& finish, CEffectFilterProgress* progress)
{
    const CFirBand<Samples> band(job, kernel, finish);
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

} // namespace

bool FirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress)
{
    const int width = job.need.Width();
    return RunFirBands<FloatSamples>(
        job, kernel,
        [&](int y, const float* row) { WriteUnpremultiplied(job.format, row, width, job.DestPixel(job.need.left, y)); },
        progress);
}

bool FixedPointFirBlur(const CBlurJob& job, const std::vector<float>& kernel, const FixedPointRowFinish& finish,
                       CEffectFilterProgress* progress)
{
    return RunFirBands<FixedPointSamples>(job, kernel, finish, progress);
}
