#pragma once
// Copies of pixels under a transform that maps the pixel grid onto itself (quarter turns and
// mirrors, moved by whole pixels): each target pixel is one source pixel, so nothing is mixed.
// The target is walked in square tiles whose source pixels stay in the cache, each target row
// of a tile written in order.
#include <cstddef>
#include <cstdint>

namespace GridTurn {

// The source pixel of target pixel (x, y) is (x0 + x·ax + y·bx, y0 + x·ay + y·by), with the
// steps whole and in -1..1; every one lies inside the source.
struct Mapping {
    std::int64_t x0 = 0, y0 = 0;
    int ax = 0, ay = 0, bx = 0, by = 0;
};

// Writes width x height target pixels of pixelBytes bytes each (1, 2, 4 or 8); false for any
// other size, writing nothing.
bool Copy(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* target, std::ptrdiff_t targetStride,
          long width, long height, int pixelBytes, const Mapping& mapping);

} // namespace GridTurn
