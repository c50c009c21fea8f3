#pragma once
// One line of a symmetric convolution over floats:
//   out[j] = half[0] * in[j + r*step] + sum over k = 1..r of half[k] * (in[j + (r-k)*step] + in[j + (r+k)*step])
// for j < count, where r + 1 is the length of half (the kernel from its centre outwards). With
// step the length of a row the taps run down a column block; with step the channel count they
// run along a row of interleaved pixels. The loop over j is vectorised; it runs with AVX2 and
// FMA where the processor has them.
#include <cstddef>
#include <vector>

void SymmetricFir(const float* in, std::ptrdiff_t step, const std::vector<float>& half, float* out, int count);

// The same for two neighbouring lines at once: out0 centred on in + r*step, out1 one step
// further. Each loaded sample serves both, which halves the loads of the column pass.
void SymmetricFirPair(const float* in, std::ptrdiff_t step, const std::vector<float>& half, float* out0, float* out1,
                      int count);
