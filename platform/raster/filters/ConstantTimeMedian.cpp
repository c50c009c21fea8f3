#include "platform/raster/filters/ConstantTimeMedian.h"

#include "platform/raster/TargetClones.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bins16 = std::uint16_t __attribute__((vector_size(32)));

// Unaligned loads, as a macro: a function passing 32-byte vectors by value would
// change its calling convention between the AVX and the plain build.
#define LOAD_BINS(p) ({ Bins16 v_; std::memcpy(&v_, (p), sizeof v_); v_; })

constexpr int kStripe = 256; // output columns of one parallel piece

struct MedianScratch {
    std::vector<std::uint16_t> fine;   // 256 bins a column
    std::vector<std::uint16_t> coarse; // 16 bins a column
};

MedianScratch& MedianScratchOfThisThread()
{
    static thread_local MedianScratch scratch;
    return scratch;
}

// Output columns [x0, x1) of rows [y0, y1).
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void MedianStripe(const CByteChannel& in, BYTE* out, int r, int x0, int x1, int y0, int y1)
{
    const int width = in.width, height = in.height, step = in.step;
    const int first = std::max(0, x0 - r), end = std::min(width, x1 + r); // columns with histograms
    MedianScratch& scratch = MedianScratchOfThisThread();
    scratch.fine.assign(size_t(end - first) * 256, 0);
    scratch.coarse.assign(size_t(end - first) * 16, 0);
    std::uint16_t* const fine = scratch.fine.data() - std::ptrdiff_t(first) * 256;
    std::uint16_t* const coarse = scratch.coarse.data() - std::ptrdiff_t(first) * 16;
    const auto moveRow = [&](int y, int delta) {
        const BYTE* row = in.Row(y);
        for (int c = first; c < end; ++c) {
            const int v = row[c * step];
            fine[c * 256 + v] = std::uint16_t(fine[c * 256 + v] + delta);
            coarse[c * 16 + (v >> 4)] = std::uint16_t(coarse[c * 16 + (v >> 4)] + delta);
        }
    };
    for (int y = std::max(0, y0 - r); y <= std::min(y0 + r, height - 1); ++y) moveRow(y, 1);

    Bins16 window[16]; // the fine bins of each coarse bin, summed over columns [from, to]
    int from[16], to[16];
    for (int y = y0; y < y1; ++y) {
        if (y > y0) {
            if (y + r < height) moveRow(y + r, 1);
            if (y - r - 1 >= 0) moveRow(y - r - 1, -1);
        }
        const int rows = std::min(height - 1, y + r) - std::max(0, y - r) + 1;
        Bins16 sum = {};
        for (int c = std::max(0, x0 - r); c <= std::min(width - 1, x0 + r); ++c) sum += LOAD_BINS(coarse + c * 16);
        std::fill(std::begin(from), std::end(from), 0);
        std::fill(std::begin(to), std::end(to), -1);
        BYTE* result = out + std::ptrdiff_t(y) * in.stride;
        for (int x = x0; x < x1; ++x) {
            if (x > x0) {
                if (x + r < width) sum += LOAD_BINS(coarse + (x + r) * 16);
                if (x - r - 1 >= 0) sum -= LOAD_BINS(coarse + (x - r - 1) * 16);
            }
            const int lo = std::max(0, x - r), hi = std::min(width - 1, x + r);
            int rank = (rows * (hi - lo + 1) - 1) / 2;
            int bin = 0;
            for (; rank >= sum[bin]; ++bin) rank -= sum[bin];
            // Bring the bin's fine counts to the window: from the columns it was summed over
            // (both ends only move right), or afresh where that is cheaper.
            const std::uint16_t* bins = fine + bin * 16;
            Bins16 counts = {};
            if (to[bin] < lo || (lo - from[bin]) + (hi - to[bin]) > hi - lo + 1) {
                for (int c = lo; c <= hi; ++c) counts += LOAD_BINS(bins + c * 256);
            } else {
                counts = window[bin];
                for (int c = from[bin]; c < lo; ++c) counts -= LOAD_BINS(bins + c * 256);
                for (int c = to[bin] + 1; c <= hi; ++c) counts += LOAD_BINS(bins + c * 256);
            }
            window[bin] = counts;
            from[bin] = lo, to[bin] = hi;
            int v = 0;
            for (; rank >= counts[v]; ++v) rank -= counts[v];
            result[x * step] = BYTE(bin * 16 + v);
        }
    }
}

} // namespace

void ConstantTimeMedian8(const CByteChannel& in, BYTE* out, const CRect& rect, int radius)
{
    const int stripes = (rect.Width() + kStripe - 1) / kStripe;
    tbb::parallel_for(tbb::blocked_range<int>(0, stripes, 1), [&](const tbb::blocked_range<int>& range) {
        for (int s = range.begin(); s < range.end(); ++s) {
            const int x0 = rect.left + s * kStripe;
            MedianStripe(in, out, radius, x0, std::min(int(rect.right), x0 + kStripe), rect.top, rect.bottom);
        }
    });
}

#undef LOAD_BINS
