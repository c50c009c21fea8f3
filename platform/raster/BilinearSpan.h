#pragma once
// Bilinear mixing of 8-bit pixels of four channels along a run of target pixels whose 2 x 2
// neighbourhoods all lie inside the source: the deformer's inner loop, whose source positions
// step evenly, and the span sampler's for opaque pixels, which has a position for each pixel. Positions are 32.32 fixed point (whole pixels in the high half, half a 1/256 step
// already added so that cutting to 1/256 steps rounds); each channel is
// ((p·(256 − wx) + p'·wx)·(256 − wy) + (q·(256 − wx) + q'·wx)·wy + 32768) >> 16 with wx and wy the
// positions' 1/256 steps, p, p' the pixel and its right neighbour, q, q' the two below.
#include <cstddef>
#include <cstdint>

namespace BilinearSpan {

// Writes count pixels to out, the first at the source position (x, y), each next one dx, dy on.
void MixFourBytes(const std::uint8_t* bits, std::ptrdiff_t stride, std::int64_t x, std::int64_t y, std::int64_t dx,
             std::int64_t dy, std::int64_t count, std::uint8_t* out);

// From the first of count continuous source positions (xs[i], ys[i]) (a pixel's centre at its
// index + 0.5, the 1/256 steps rounded to the nearest) in a width x height source, writes
// pixels to out eight at a time while all eight neighbourhoods lie inside and every pixel of
// them has 255 in its fourth byte (where mixing premultiplied by alpha gives the same);
// returns how many it wrote. None without AVX2.
std::int64_t MixOpaqueAt(const std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, const double* xs,
                         const double* ys, std::int64_t count, std::uint8_t* out);

} // namespace BilinearSpan
