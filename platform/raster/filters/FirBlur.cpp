#include "platform/raster/filters/FirBlur.h"

#include "platform/raster/filters/FixedPointFir.h"
#include "platform/raster/filters/OpaqueNeighbourhoods.h"
#include "platform/raster/filters/SymmetricFir.h"

#include <algorithm>

namespace {

// Output rows a task makes: up to 64, fewer where rows are so long that the band would pass
// this many bytes (it is kept per thread).
constexpr int kMostBandRows = 64;
constexpr std::ptrdiff_t kBandBytes = std::ptrdiff_t(8) << 20;

// The pixels of a row beyond the picture's sides, before of them at the start and after at
// the end of its samples: 0, or copies of the side pixels.
template <class Sample>
void PadRow(Sample* line, int before, int after, std::ptrdiff_t samples, int channels, bool extend)
{
    const Sample* first = line + std::ptrdiff_t(before) * channels;
    Sample* end = line + samples - std::ptrdiff_t(after) * channels;
    const Sample* last = end - channels;
    for (int i = 0; i < before; ++i)
        for (int c = 0; c < channels; ++c) line[i * channels + c] = extend ? first[c] : Sample(0);
    for (int i = 0; i < after; ++i)
        for (int c = 0; c < channels; ++c) end[i * channels + c] = extend ? last[c] : Sample(0);
}

// Pixels of a column block: narrow enough that the rows a pair of outputs reads down it (2r + 2
// of them, 512 bytes each for four floats a pixel) stay in the first-level cache for kernels
// up to a reach of about 30; wider blocks fetch every tap from the second level.
constexpr int kColumnBlock = 32;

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

// The blur in premultiplied floats, the kernel as it is.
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
            PadRow(line, m_firstColumn - m_left, m_job.need.right + m_r - m_endColumn, m_rowFloats, m_channels,
                   m_job.extend);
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

    const CBlurJob& m_job;
    const int m_r;
    const std::vector<float> m_half; // centre tap first
    const int m_channels;
    const int m_left;                     // the band's first pixel column: r left of need
    const std::ptrdiff_t m_rowFloats;     // floats of a band row
    const int m_firstColumn, m_endColumn; // the source columns the band holds
    const int m_bandRows;
};

// Output rows of a band of the fixed-point blur: a task starts 2r rows early to fill its ring.
constexpr int kRingBandRows = 128;

struct RingScratch {
    CBlurScratch<std::uint16_t> line;        // one source row, premultiplied, r pixels beyond each side
    CBlurScratch<std::uint16_t> ring;        // the last 2r + kFixedPointAcrossLines rows blurred along
    CBlurScratch<std::uint16_t> rows;        // the finished rows of one pass across the ring
    CBlurScratch<const std::uint16_t*> taps; // the ring's rows in order
    CBlurScratch<bool> opaque;               // whether each ring row came from opaque pixels only
};

// The fixed-point blur along the rows first: each source row is read once, blurred along into
// a ring of the last such rows, and output rows blurred across the ring a few at a time (each
// ring row fetched once for them all) and handed on while their source rows are still in the
// caches, each with whether every pixel of its neighbourhood is opaque.
class CFixedPointRing {
public:
    CFixedPointRing(const CBlurJob& job, const std::vector<float>& kernel, const FixedPointRowFinish& finish)
        : m_job(job), m_finish(finish), m_r(int(kernel.size() / 2)), m_half(FixedPointTaps(kernel)),
          m_width(job.need.Width()), m_left(job.need.left - m_r), m_rowSamples(std::ptrdiff_t(m_width + 2 * m_r) * 4),
          m_firstColumn(std::max(0, m_left)), m_endColumn(std::min(job.width, job.need.right + m_r)),
          // Zeros beyond the sides count as clear pixels.
          m_sidesOpaque(job.extend || (m_firstColumn == m_left && m_endColumn == job.need.right + m_r))
    {
    }

    // Rows [top, bottom) of need; answers the first row not made, bottom when all are. With
    // opaqueOnly a row whose neighbourhood is not wholly opaque stops the run, as soon as a
    // source row shows it.
    int Run(int top, int bottom, bool opaqueOnly) const
    {
        if (top >= bottom) return bottom;
        static thread_local RingScratch scratch;
        const int ringRows = 2 * m_r + kFixedPointAcrossLines;
        const size_t samples = size_t(m_width) * 4;
        std::uint16_t* line = scratch.line.Reserve(size_t(m_rowSamples));
        std::uint16_t* ring = scratch.ring.Reserve(samples * size_t(ringRows));
        std::uint16_t* rows = scratch.rows.Reserve(samples * kFixedPointAcrossLines);
        const std::uint16_t** order = scratch.taps.Reserve(size_t(ringRows));
        bool* opaque = scratch.opaque.Reserve(size_t(ringRows));
        std::uint16_t* out[kFixedPointAcrossLines];
        for (int i = 0; i < kFixedPointAcrossLines; ++i) out[i] = rows + size_t(i) * samples;
        const auto ringIndex = [&](int y) { return size_t(((y % ringRows) + ringRows) % ringRows); };
        // Blurs source row y along into the ring; answers whether its pixels are all opaque.
        const auto blurAlong = [&](int y) {
            const size_t at = ringIndex(y);
            std::uint16_t* to = ring + at * samples;
            if (y < 0 || y >= m_job.height) {
                if (!m_job.extend) {
                    std::fill(to, to + samples, std::uint16_t(0));
                    return opaque[at] = false;
                }
                y = std::clamp(y, 0, m_job.height - 1);
            }
            opaque[at] = ReadFixedPoint(m_job.SourcePixel(m_firstColumn, y), m_endColumn - m_firstColumn,
                                        line + std::ptrdiff_t(m_firstColumn - m_left) * 4) &&
                         m_sidesOpaque;
            if (opaqueOnly && !opaque[at]) return false;
            PadRow(line, m_firstColumn - m_left, m_job.need.right + m_r - m_endColumn, m_rowSamples, 4, m_job.extend);
            FixedPointFir(line, 4, m_half, to, int(samples));
            return opaque[at];
        };
        for (int y = top - m_r; y < top + m_r; ++y)
            if (!blurAlong(y) && opaqueOnly) return top;
        for (int y = top; y < bottom;) {
            const int lines = bottom - y >= kFixedPointAcrossLines ? kFixedPointAcrossLines : 1;
            for (int i = 0; i < lines; ++i)
                if (!blurAlong(y + m_r + i) && opaqueOnly) return y;
            for (int k = 0; k < 2 * m_r + lines; ++k) order[k] = ring + ringIndex(y - m_r + k) * samples;
            FixedPointFirAcross(order, m_half, out, lines, int(samples));
            for (int i = 0; i < lines; ++i) {
                bool allOpaque = true;
                for (int k = i; k <= i + 2 * m_r; ++k) allOpaque = allOpaque && opaque[ringIndex(y - m_r + k)];
                m_finish(y + i, out[i], allOpaque);
            }
            y += lines;
        }
        return bottom;
    }

private:
    const CBlurJob& m_job;
    const FixedPointRowFinish& m_finish;
    const int m_r;
    const std::vector<std::uint16_t> m_half; // centre tap first
    const int m_width;
    const int m_left;                     // the first pixel column a row reads: r left of need
    const std::ptrdiff_t m_rowSamples;    // samples of a source row with its sides
    const int m_firstColumn, m_endColumn; // the source columns a row holds
    const bool m_sidesOpaque;             // whatever stands beyond the sides is opaque where the pixels are
};

// The job over columns [left, right) of its need.
CBlurJob Columns(const CBlurJob& job, int left, int right)
{
    CBlurJob part = job;
    part.need.left = job.need.left + left;
    part.need.right = job.need.left + right;
    part.to.x = job.to.x + left;
    return part;
}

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

bool FixedPointFirBlur(const CBlurJob& job, const std::vector<float>& kernel, const FixedPointRowFinish& finish,
                       CEffectFilterProgress* progress)
{
    const CFixedPointRing ring(job, kernel, finish);
    const int bands = (job.need.Height() + kRingBandRows - 1) / kRingBandRows;
    // The consecutive bands a task gets run as one, without filling the ring again.
    return RunBlurParts(
        bands,
        [&](int begin, int end) {
            const int top = job.need.top + begin * kRingBandRows;
            ring.Run(top, std::min(job.need.top + end * kRingBandRows, job.need.bottom), false);
        },
        progress, 0, 100);
}

bool OpaqueFixedPointFirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress)
{
    const int width = job.need.Width(), r = int(kernel.size() / 2);
    const FixedPointRowFinish write = [&](int y, const std::uint16_t* blurred, bool) {
        WriteOpaqueFixedPoint(blurred, width, r, job.DestPixel(job.need.left, y));
    };
    const CFixedPointRing ring(job, kernel, write);
    const CFirBand band(job, kernel);
    const int bands = (job.need.Height() + kRingBandRows - 1) / kRingBandRows;
    return RunBlurParts(
        bands,
        [&](int begin, int end) {
            const int bottom = std::min(job.need.top + end * kRingBandRows, job.need.bottom);
            // From a row the ring cannot make, one band whose pixels each take one form, that of
            // their own neighbourhood, so that a picture blurred in tiles equals its whole blur:
            // the floats over the columns of the others, then the ring over those of the opaque
            // ones, which it writes alone.
            COpaqueNeighbourhoods opaque(job, r);
            int y = job.need.top + begin * kRingBandRows;
            while ((y = ring.Run(y, bottom, true)) < bottom) {
                const int bandBottom = std::min(y + band.Rows(), bottom);
                opaque.Find(y, bandBottom);
                if (opaque.otherLeft < opaque.otherRight) {
                    const CBlurJob part = Columns(job, opaque.otherLeft, opaque.otherRight);
                    CFirBand(part, kernel).Run(y, bandBottom);
                }
                if (opaque.opaqueLeft < opaque.opaqueRight) {
                    const int left = opaque.opaqueLeft;
                    const CBlurJob part = Columns(job, left, opaque.opaqueRight);
                    const FixedPointRowFinish writeOpaque = [&](int row, const std::uint16_t* blurred, bool) {
                        const std::uint8_t* marks = opaque.Row(row) + left;
                        BYTE* to = part.DestPixel(part.need.left, row);
                        const int count = part.need.Width();
                        for (int x = 0; x < count;) {
                            if (!marks[x]) {
                                ++x;
                                continue;
                            }
                            int run = x + 1;
                            while (run < count && marks[run]) ++run;
                            WriteOpaqueFixedPoint(blurred + 4 * x, run - x, r, to + 4 * x);
                            x = run;
                        }
                    };
                    CFixedPointRing(part, kernel, writeOpaque).Run(y, bandBottom, false);
                }
                y = bandBottom;
            }
        },
        progress, 0, 100);
}
