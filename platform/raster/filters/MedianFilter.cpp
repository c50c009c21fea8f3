/*
 * Finds window medians by one of several routes, chosen by sample depth, radius and bitmap shape.
 * The bitmap overload passes 8-bit pictures of moderate radius to DoFromCopy and filters the
 * others channel by channel through plane copies and MedianOf. The rectangle overload works
 * directly from input to output when the two are separate and alike, splitting the area into an
 * inner part and a border; otherwise it falls back on the base class. Both overloads give up
 * between channels when ReportProgress returns false, so earlier channels may already be written.
 */
#include "platform/raster/filters/MedianFilter.h"

#include "platform/raster/filters/BitSearchMedian.h"
#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {
// Counts of the samples in the window: fine bins of one value each, coarse bins of 256
// values, so finding the median looks at most at 256 + 256 bins.
class SlidingHistogram {
public:
    // The coarse count is rounded up so that a last, partly used block still has its bin: 256
    // values need 1, 65536 need 256.
    explicit SlidingHistogram(int valueCount) : m_fine(size_t(valueCount)), m_coarse(size_t((valueCount + 255) / 256)) {}

    void Clear()
    {
        std::fill(m_fine.begin(), m_fine.end(), 0);
        std::fill(m_coarse.begin(), m_coarse.end(), 0);
        m_count = 0;
    }
    // Delta is 1 to add a sample and -1 to remove it. All three counts must change together, as
    // Median skips whole blocks by their coarse counts.
    void Add(std::uint16_t v, int delta)
    {
        m_fine[v] += delta;
        m_coarse[v >> 8] += delta;
        m_count += delta;
    }
    std::uint16_t Median() const
    {
        // With 9 samples the rank is 4, the fifth smallest; with 4 it is 1, the second smallest.
        // The window must hold at least one sample, since the loops stop only on reaching a bin
        // that contains the rank.
        int rank = (m_count - 1) / 2; // the lower middle value
        size_t block = 0;
        for (; rank >= m_coarse[block]; ++block) rank -= m_coarse[block];
        size_t v = block * 256;
        for (; rank >= m_fine[v]; ++v) rank -= m_fine[v];
        return std::uint16_t(v);
    }

private:
    std::vector<int> m_fine;
    std::vector<int> m_coarse;
    int m_count = 0;
};

// Reads one plane and writes another, so windows never see filtered samples and the rows can run
// in parallel.
CSamplePlane MedianOf(const CSamplePlane& in, int radius, int valueCount)
{
    // A window past the plane's size covers all of it: larger radii give the same and would
    // overflow the window's bounds.
    radius = std::min(radius, std::max(in.width, in.height));
    CSamplePlane out{in.width, in.height, std::vector<std::uint16_t>(in.samples.size())};
    tbb::parallel_for(tbb::blocked_range<int>(0, in.height), [&](const tbb::blocked_range<int>& rows) {
        // Each task has its own histogram, reused for its rows and cleared at the start of each.
        SlidingHistogram histogram(valueCount);
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const int top = std::max(0, y - radius);
            const int bottom = std::min(in.height - 1, y + radius);
            const auto addColumn = [&](int x, int delta) {
                // Columns outside the plane are skipped both when added and when removed, so the
                // counts stay balanced at the sides.
                if (x < 0 || x >= in.width) return;
                for (int yy = top; yy <= bottom; ++yy) histogram.Add(in.Row(yy)[x], delta);
            };
            histogram.Clear();
            // Starts with the window of x = 0. With radius 2 that is columns 0 to 2; after x = 2
            // is written, column 0 leaves and column 5 enters, giving 1 to 5 for x = 3.
            for (int x = 0; x <= radius; ++x) addColumn(x, 1);
            for (int x = 0; x < in.width; ++x) {
                out.Row(y)[x] = histogram.Median();
                addColumn(x - radius, -1);
                addColumn(x + radius + 1, 1);
            }
        }
    });
    return out;
}
} // namespace

bool CMedianFilter::InConstantTime(const Kernel::CBaseBitmap& bitmap) const
{
    const CSampleLayout samples(bitmap);
    return samples.valid && samples.maxValue == 255 && m_radius <= kMostConstantTimeMedianRadius;
}

bool CMedianFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    const CSampleLayout samples(*bitmap);
    if (!samples.valid) return false;
    // Tested after the format, so an unsupported bitmap fails even with a radius that changes
    // nothing.
    if (m_radius <= 0) return true;
    if (InConstantTime(*bitmap)) return DoFromCopy(bitmap);
    for (int channel = 0; channel < samples.layout.channels; ++channel) {
        WritePlane(*bitmap, channel, MedianOf(ReadPlane(*bitmap, channel), m_radius, samples.maxValue + 1));
        if (!ReportProgress(channel + 1, samples.layout.channels)) return false;
    }
    return true;
}

bool CMedianFilter::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    // Input can be null only if output is too, and the condition below tests output first, before
    // anything is dereferenced.
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    // In place, in 16 bits or between bitmaps of other shapes: through a copy, channel by channel.
    if (!block.output || input == block.output || !InConstantTime(*block.output) || m_radius <= 0 ||
        input->GetBitsPerPixel() != block.output->GetBitsPerPixel() ||
        input->GetBytesPerScanline() != block.output->GetBytesPerScanline())
        return CEffectFilter::Do(block, transform);
    if (IsAborting()) return false;
    const CRect rect = block.rectNow & block.output->GetBounds() & input->GetBounds();
    if (rect.IsRectEmpty()) return true;
    const int channels = input->GetLayout().channels, width = input->Width(), height = input->Height();
    // Pixels whose whole window lies inside go through the bit search, all channels at once
    // where it applies; the rest, channel by channel, through the histograms, which clip windows.
    const CRect inner = rect & CRect(m_radius, m_radius, width - m_radius, height - m_radius);
    const CByteChannel pixels{input->GetBits(), input->GetBytesPerScanline(), channels, width, height};
    // The bit search may decline. Then, or when no window fits inside, the whole rectangle goes to
    // the histograms.
    const bool innerDone = !inner.IsRectEmpty() && BitSearchMedian8(pixels, block.output->GetBits(), inner, m_radius);
    // The strips above and below span the full width, those at the sides only the inner height, so
    // no pixel is filtered twice. For a full 100 by 100 bitmap and radius 3, inner runs from 3 up
    // to but not including 97, and each strip is 3 pixels thick.
    const CRect around[] = {CRect(rect.left, rect.top, rect.right, inner.top),
                            CRect(rect.left, inner.bottom, rect.right, rect.bottom),
                            CRect(rect.left, inner.top, inner.left, inner.bottom),
                            CRect(inner.right, inner.top, rect.right, inner.bottom)};
    const std::span<const CRect> rest = innerDone ? std::span<const CRect>(around) : std::span<const CRect>(&rect, 1);
    for (int channel = 0; channel < channels; ++channel) {
        // Starting at the channel's own byte and stepping by the channel count visits that channel
        // alone.
        const CByteChannel in{input->GetBits() + channel, input->GetBytesPerScanline(), channels, width, height};
        for (const CRect& part : rest)
            if (!part.IsRectEmpty()) ConstantTimeMedian8(in, block.output->GetBits() + channel, part, m_radius);
        if (!ReportProgress(channel + 1, channels)) return false;
    }
    return true;
}
