#pragma once
// Bilinear mixing of 8-bit pixels of four channels along a run of target pixels whose source
// positions step evenly and whose 2 x 2 neighbourhoods all lie inside the source: the deformer's
// inner loop. Positions are 32.32 fixed point (whole pixels in the high half, half a 1/256 step
// already added so that cutting to 1/256 steps rounds); each channel is
// ((p·(256 − wx) + p'·wx)·(256 − wy) + (q·(256 − wx) + q'·wx)·wy + 32768) >> 16 with wx and wy the
// positions' 1/256 steps, p, p' the pixel and its right neighbour, q, q' the two below.
#include <cstddef>
#include <cstdint>

namespace BilinearSpan {

// Writes count pixels to out, the first at the source position (x, y), each next one dx, dy on.
void MixFourBytes(const std::uint8_t* bits, std::ptrdiff_t stride, std::int64_t x, std::int64_t y, std::int64_t dx,
             std::int64_t dy, std::int64_t count, std::uint8_t* out);

} // namespace BilinearSpan
