#include "platform/raster/filters/BitSearchMedian.h"

#include "platform/raster/TargetClones.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

template <int N> struct LanesOf {
    typedef std::uint8_t type __attribute__((vector_size(N)));
};

// Adds one to the lanes of count where sample is at or above trial: with mask registers a
// masked add, else minus the all-ones compare result. (By reference, so that no vector is
// passed by value between functions built for different instruction sets.)
template <int N, class Lanes>
[[gnu::always_inline]] inline void CountAtLeast(Lanes& count, const Lanes& sample, const Lanes& trial)
{
    if constexpr (N == 64)
        count = sample >= trial ? count + 1 : count;
    else
        count -= Lanes(sample >= trial);
}

// The medians of the samples [begin, end) of rows y .. y + K - 1 (offsets in bytes from a row's
// start), N side by side; the K rows share the loads of the window rows they have in common.
// Kept free of vector parameters, whose passing would change between the instruction sets.
template <int N, int K>
[[gnu::always_inline]] inline void MedianRowsOf(const CByteChannel& in, BYTE* out, int y, int r, int begin, int end)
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
        Lanes median[K] = {};
        for (int bit = 128; bit; bit >>= 1) {
            Lanes trial[K], above[K] = {};
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) trial[k] = median[k] | std::uint8_t(bit);
            const BYTE* row = top + start - reach;
            for (int dy = 0; dy < side + K - 1; ++dy, row += in.stride) {
                if (dy >= K - 1 && dy < side) { // in every row's window
                    for (int dx = 0; dx <= 2 * reach; dx += step) {
                        Lanes sample;
                        std::memcpy(&sample, row + dx, sizeof sample);
#pragma GCC unroll 8
                        for (int k = 0; k < K; ++k) CountAtLeast<N>(above[k], sample, trial[k]);
                    }
                    continue;
                }
                for (int dx = 0; dx <= 2 * reach; dx += step) {
                    Lanes sample;
                    std::memcpy(&sample, row + dx, sizeof sample);
#pragma GCC unroll 8
                    for (int k = 0; k < K; ++k)
                        if (dy >= k && dy < side + k) CountAtLeast<N>(above[k], sample, trial[k]); // row y + k's window
                }
            }
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) median[k] = above[k] >= enoughAbove ? trial[k] : median[k];
        }
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            BYTE lanes[N];
            std::memcpy(lanes, &median[k], sizeof lanes);
            std::memcpy(out + std::ptrdiff_t(y + k) * in.stride + at, lanes + (at - start), size_t(std::min(end - at, N)));
        }
    }
}

// Rows [top, bottom) of the span, K at a time and the rest one by one.
template <int N, int K>
[[gnu::always_inline]] inline void MedianSpanOf(const CByteChannel& in, BYTE* out, int top, int bottom, int r, int begin, int end)
{
    int y = top;
    for (; y + K <= bottom; y += K) MedianRowsOf<N, K>(in, out, y, r, begin, end);
    for (; y < bottom; ++y) MedianRowsOf<N, 1>(in, out, y, r, begin, end);
}

// Rows together: as many as keep their counts, trials and medians in the 32 or 16 vector registers.
[[gnu::target("arch=x86-64-v4")]] void MedianSpan64(const CByteChannel& in, BYTE* out, int top, int bottom, int r,
                                                     int begin, int end)
{
    MedianSpanOf<64, 6>(in, out, top, bottom, r, begin, end);
}

[[gnu::target("arch=x86-64-v3")]] void MedianSpan32(const CByteChannel& in, BYTE* out, int top, int bottom, int r,
                                                     int begin, int end)
{
    MedianSpanOf<32, 3>(in, out, top, bottom, r, begin, end);
}

} // namespace

bool BitSearchMedian8(const CByteChannel& in, BYTE* out, const CRect& rect, int radius)
{
    // 64 lanes with AVX-512, 32 with AVX2 (the instruction sets the spans are compiled for);
    // without either the histograms are faster.
    const int lanes = RunsX86_64V4() ? 64 : RunsX86_64V3() ? 32 : 0;
    const int reach = radius * in.step;
    if (!lanes || radius < 1 || radius > kMostBitSearchMedianRadius || in.width * in.step < lanes + 2 * reach)
        return false;
    const auto span = lanes == 64 ? MedianSpan64 : MedianSpan32;
    // Parallel pieces of whole groups of rows that both lane widths take together.
    constexpr int kGroup = 6;
    const int groups = (rect.Height() + kGroup - 1) / kGroup;
    tbb::parallel_for(tbb::blocked_range<int>(0, groups), [&](const tbb::blocked_range<int>& range) {
        span(in, out, rect.top + range.begin() * kGroup, std::min(int(rect.bottom), rect.top + range.end() * kGroup),
             radius, rect.left * in.step, rect.right * in.step);
    });
    return true;
}

