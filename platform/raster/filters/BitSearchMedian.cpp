#include "platform/raster/filters/BitSearchMedian.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

template <int N> struct LanesOf {
    typedef std::uint8_t type __attribute__((vector_size(N)));
};

// The medians of the samples [begin, end) of row y (offsets in bytes from the row's start), N
// side by side. Kept free of vector parameters, whose passing would change between the
// instruction sets.
template <int N>
[[gnu::always_inline]] inline void MedianSpanOf(const CByteChannel& in, BYTE* outRow, int y, int r, int begin, int end)
{
    using Lanes = typename LanesOf<N>::type;
    const int step = in.step, reach = r * step, side = 2 * r + 1;
    // Count the samples at or above the trial value: the median has the trial's bit when the
    // samples below it are no more than the lower middle's rank.
    const Lanes enoughAbove = Lanes{} + std::uint8_t(side * side - (side * side - 1) / 2);
    const BYTE* const top = in.bits + std::ptrdiff_t(y - r) * in.stride;
    for (int at = begin; at < end; at += N) {
        // The N lanes computed: moved back over samples already done where the span ends
        // sooner, but not so far that the windows reach before the row.
        const int start = std::max(std::min(at, end - N), reach);
        Lanes median = {};
        for (int bit = 128; bit; bit >>= 1) {
            const Lanes trial = median | std::uint8_t(bit);
            Lanes above = {};
            const BYTE* row = top + start - reach;
            for (int dy = 0; dy < side; ++dy, row += in.stride)
                for (int dx = 0; dx <= 2 * reach; dx += step) {
                    Lanes sample;
                    std::memcpy(&sample, row + dx, sizeof sample);
                    // With mask registers a masked add, else minus the all-ones compare result.
                    if constexpr (N == 64)
                        above = sample >= trial ? above + 1 : above;
                    else
                        above -= Lanes(sample >= trial);
                }
            median = above >= enoughAbove ? trial : median;
        }
        BYTE lanes[N];
        std::memcpy(lanes, &median, sizeof lanes);
        std::memcpy(outRow + at, lanes + (at - start), size_t(std::min(end - at, N)));
    }
}

[[gnu::target("arch=x86-64-v4")]] void MedianSpan64(const CByteChannel& in, BYTE* outRow, int y, int r, int begin,
                                                     int end)
{
    MedianSpanOf<64>(in, outRow, y, r, begin, end);
}

[[gnu::target("arch=x86-64-v3")]] void MedianSpan32(const CByteChannel& in, BYTE* outRow, int y, int r, int begin,
                                                     int end)
{
    MedianSpanOf<32>(in, outRow, y, r, begin, end);
}

} // namespace

bool BitSearchMedian8(const CByteChannel& in, BYTE* out, const CRect& rect, int radius)
{
    // 64 lanes with AVX-512, 32 with AVX2; without either the histograms are faster.
    const int lanes = __builtin_cpu_supports("avx512bw") ? 64 : __builtin_cpu_supports("avx2") ? 32 : 0;
    const int reach = radius * in.step;
    if (!lanes || radius < 1 || radius > kMostBitSearchMedianRadius || in.width * in.step < lanes + 2 * reach)
        return false;
    const auto span = lanes == 64 ? MedianSpan64 : MedianSpan32;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y)
            span(in, out + std::ptrdiff_t(y) * in.stride, y, radius, rect.left * in.step, rect.right * in.step);
    });
    return true;
}
