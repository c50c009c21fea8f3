#pragma once
// The blocks that the 8-bit row blends work on: a row is taken kBlockPixels pixels at a time,
// each block's pixels copied as words into arrays that the loops read and write in vector
// registers.
#include "platform/win/WinTypes.h"

#include <algorithm>
#include <cstring>

namespace BlendBlock8 {

inline constexpr int kBlockPixels = 64;

// Copies n pixels; a whole block with a copy of fixed size, which compiles to vector moves,
// and a shorter run (a brush dab's row) in fixed-size pieces, so that no library call is made.
[[gnu::always_inline]] inline void CopyWords(void* to, const void* from, int n)
{
    if (n == kBlockPixels) {
        std::memcpy(to, from, kBlockPixels * 4);
        return;
    }
    auto* t = static_cast<BYTE*>(to);
    const auto* f = static_cast<const BYTE*>(from);
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(t + 4 * i, f + 4 * i, 32);
    for (; i < n; ++i) std::memcpy(t + 4 * i, f + 4 * i, 4);
}

// Each pixel's weight: its coverage (none: 1) times the opacity.
[[gnu::always_inline]] inline void Weigh(const float* coverage, float opacity, int n, float* weights)
{
    if (coverage)
        for (int i = 0; i < n; ++i) weights[i] = coverage[i] * opacity;
    else
        std::fill(weights, weights + n, 1.0f * opacity);
}

} // namespace BlendBlock8
