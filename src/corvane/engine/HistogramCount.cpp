/*
 * Counts a bitmap's channel levels in parallel bands of rows and scales the totals for drawing.
 * The pixel kind picks the counting loop at compile time: a table-based one for 8-bit RGB, and a
 * per-pixel one for inks and the other layouts. Each thread fills bins of its own, which are
 * summed once all bands are done; only then are level 0 and the fourth RGB group settled.
 */
#include "src/corvane/engine/HistogramCount.h"

#include "platform/kernel/PixelIterator.h"
#include "src/util/bitmap/SampleCounts8.h"

#include <tbb/combinable.h>
#include <tbb/parallel_for.h>

#include <algorithm>

namespace OndixCorvane {

namespace {
using Bins = std::array<std::uint32_t, kHistogramValues>;

// Red, green and blue of 8-bit pixels stored red first (kRed 0) or blue first (kRed 2), all
// three in one pass with partial tables.
template <int kBytes, int kRed>
void CountRgb8Rows(const BYTE* top, std::ptrdiff_t rowBytes, int width, int rows, Bins& bins)
{
    // Channels are listed by byte offset, so group 0 is red in either order: kRed 0 gives offsets
    // 0, 1, 2 and kRed 2 gives 2, 1, 0.
    SampleCounts8<4, kRed, 1, 2 - kRed> counts;
    for (int y = 0; y < rows; ++y) counts.template Add<kBytes>(top + rowBytes * y, width);
    for (int group = 0; group < 3; ++group)
        for (int level = 0; level < 256; ++level) bins[group * 256 + level] += counts.Count(group, level);
}

template <class It>
void CountRows(It it, int top, int bottom, Bins& bins)
{
    constexpr int kRed = It::kKind == Kernel::PIT_RGB24 || It::kKind == Kernel::PIT_RGB32   ? 0
                         : It::kKind == Kernel::PIT_BGR24 || It::kKind == Kernel::PIT_BGR32 ? 2
                                                                                              : -1;
    if constexpr (kRed >= 0) {
        CountRgb8Rows<It::kBytes, kRed>(it.Address(0, top), it.stride, it.width, bottom - top, bins);
        return;
    }
    constexpr bool inks = It::kKind == Kernel::PIT_CMYK_32 || It::kKind == Kernel::PIT_CMYKA_40;
    for (int y = top; y < bottom; ++y) {
        const BYTE* p = it.Address(0, y);
        for (int x = 0; x < it.width; ++x, p += It::kBytes) {
            if constexpr (inks) {
                const auto element = it.ReadElement(p);
                // Cyan is the top byte of the element, black the lowest of the four. Zero ink is
                // skipped before scaling, so bin 0 of a group holds levels 1 and 2, while level
                // 255 lands in bin 99 (25500 / 256); bins 100 to 127 stay empty.
                for (int group = 0; group < 4; ++group)
                    if (const unsigned v = unsigned(element >> (24 - 8 * group)) & 0xFF)
                        ++bins[group * kHistogramInkBins + v * kHistogramInkLevels / 256];
            } else {
                // Level 0 is counted here and dropped once the counts are summed.
                const DWORD colour = it.Colour8(p);
                ++bins[colour & 0xFF];
                ++bins[256 + ((colour >> 8) & 0xFF)];
                ++bins[512 + ((colour >> 16) & 0xFF)];
            }
        }
    }
}
} // namespace

bool AccumulateHistogram(const Kernel::CBaseBitmap& bitmap, HistogramCounts& counts)
{
    return Kernel::VisitPixels(bitmap, [&](auto& it) {
        using It = std::decay_t<decltype(it)>;
        counts.cmyk = It::kKind == Kernel::PIT_CMYK_32 || It::kKind == Kernel::PIT_CMYKA_40;
        // Zeroed bins for each thread let the counting loops increment without locks.
        tbb::combinable<Bins> partial([] { return Bins{}; });
        tbb::parallel_for(tbb::blocked_range<int>(0, it.height, 32), [&](const tbb::blocked_range<int>& band) {
            CountRows(it, band.begin(), band.end(), partial.local());
        });
        partial.combine_each([&](const Bins& bins) {
            for (int i = 0; i < kHistogramValues; ++i) counts.bins[i] += bins[i];
        });
        if (!counts.cmyk) {
            // Clearing level 0 has to come before the minimum, so that the fourth group's level 0
            // is 0 too. That group is assigned from the running totals, not added to: 300, 200 and
            // 250 pixels at one level give 200.
            for (int group = 0; group < 3; ++group) counts.bins[group * 256] = 0;
            for (int i = 0; i < 256; ++i)
                counts.bins[768 + i] = std::min({counts.bins[i], counts.bins[256 + i], counts.bins[512 + i]});
        }
        return true;
    });
}

std::array<double, kHistogramValues> NormaliseHistogram(const HistogramCounts& counts)
{
    // The fourth RGB group is derived from the other three, so it is scaled with them but has no
    // say in the scale.
    const int scanned = counts.cmyk ? 4 * kHistogramInkBins : 768;
    const int written = counts.cmyk ? 4 * kHistogramInkBins : kHistogramValues;
    std::uint64_t largest = 0, sum = 0, used = 0;
    for (int i = 0; i < scanned; ++i) {
        largest = std::max<std::uint64_t>(largest, counts.bins[i]);
        sum += counts.bins[i];
        used += counts.bins[i] != 0;
    }
    const std::uint64_t mean = used ? sum / used : 0;
    // With 100 bins of 10 and one of 10000, the mean is 11000 / 101 = 108, below 2500, so the
    // scale is 432 and the spike becomes about 23. Values can therefore exceed 1. The scale is 0
    // only when no scanned bin is filled, and then the values stay 0.
    const std::uint64_t scale = mean < largest / 4 ? 4 * mean : largest;
    std::array<double, kHistogramValues> values{};
    if (scale)
        for (int i = 0; i < written; ++i) values[i] = double(counts.bins[i]) / double(scale);
    return values;
}

} // namespace OndixCorvane
