#include "src/util/region/ByteRangeBits.h"

#include "platform/raster/TargetClones.h"

#include <immintrin.h>

namespace {
std::uint64_t OneAtATime(const O2DByteRanges& ranges, const BYTE* pixels, int first, int count)
{
    std::uint64_t bits = 0;
    for (int i = first; i < count; ++i) bits |= std::uint64_t(ranges.Within(pixels + 4 * i)) << i;
    return bits;
}

// A pixel passes when each byte's difference from its lower end, without sign, is at most the
// range's width: then the bytewise minimum of the difference and the width is the difference,
// and the pixel's four bytes compare equal as one 32-bit lane.
[[gnu::target("arch=x86-64-v3")]] std::uint64_t EightAtATime(const O2DByteRanges& ranges, const BYTE* pixels,
                                                              int count)
{
    const __m256i lower = _mm256_set1_epi32(int(ranges.PackedLower()));
    const __m256i span = _mm256_set1_epi32(int(ranges.PackedSpan()));
    std::uint64_t bits = 0;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 4 * i));
        const __m256i difference = _mm256_sub_epi8(v, lower);
        const __m256i within = _mm256_cmpeq_epi32(_mm256_min_epu8(difference, span), difference);
        bits |= std::uint64_t(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(within)))) << i;
    }
    return bits | OneAtATime(ranges, pixels, i, count);
}
} // namespace

std::uint64_t ByteRangeBits(const O2DByteRanges& ranges, const BYTE* pixels, int count)
{
    if (ranges.PassesNothing()) return 0;
    return RunsX86_64V3() ? EightAtATime(ranges, pixels, count) : OneAtATime(ranges, pixels, 0, count);
}
