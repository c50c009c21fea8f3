#pragma once
// The blur's fixed-point form for 8-bit pictures: samples premultiplied into 15 bits (colour
// × alpha / 2, alpha × 255 / 2), so that two of them add up without overflow, and kernel
// weights in 1/65536. Sixteen samples go through one vector instruction where a float kernel
// takes eight.
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The weights of the symmetric taps 0 … r (the centre first) in 1/65536: the centre's and twice
// the others' make 65536 (the centre at most 65535).
std::vector<std::uint16_t> FixedPointTaps(const std::vector<float>& kernel);

// count pixels of 8-bit samples, four a pixel with alpha last, into the 15-bit premultiplied form;
// answers whether every one of them is opaque (alpha 255).
bool ReadFixedPoint(const BYTE* pixels, int count, std::uint16_t* out);

// One line of the symmetric convolution (as SymmetricFir) over 15-bit samples: each product
// rounds down, the sum starts half a unit a tap up, so the line stays unbiased.
void FixedPointFir(const std::uint16_t* in, std::ptrdiff_t step, const std::vector<std::uint16_t>& half,
                   std::uint16_t* out, int count);

// The same across rows, for 1 or kFixedPointAcrossLines output lines (out[0] …): rows holds
// 2r + lines rows, rows[r + i] the centre of out[i]. Lines made together share their rows'
// loads.
constexpr int kFixedPointAcrossLines = 4;
void FixedPointFirAcross(const std::uint16_t* const* rows, const std::vector<std::uint16_t>& half,
                         std::uint16_t* const* out, int lines, int count);

// count pixels blurred by the taps 0 … r from opaque ones (every pixel of the neighbourhood with
// alpha 255) back into 8-bit samples, alpha 255: colour is the premultiplied sum over 127.5,
// with the rounding's expected shortfall put back, rounded.
void WriteOpaqueFixedPoint(const std::uint16_t* blurred, int count, int r, BYTE* out);
