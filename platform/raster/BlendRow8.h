#pragma once
// Blends of rows of 8-bit pixels whose colours sit in bytes 0 to 2, in the same order in
// source and target, with alpha in byte 3, worked on blocks of pixels laid out by channel so
// that they run in vector registers.
#include "platform/raster/BlendMode.h"
#include "platform/win/WinTypes.h"

class CBlendCompositor;

// Blends count source pixels over the target pixels; each is weighed by its coverage (none:
// 1) times the opacity. red is the byte of red in a pixel, 0 or 2.
using BlendRowKernel8 = void (*)(const BYTE* source, BYTE* target, const float* coverage, float opacity, int red,
                                 int count);

// The row kernel of a compositor's blend when it is W3C source-over with straight alpha and a
// separable or non-separable formula (worked on levels, each result within a level of the
// exact composite), or a plain Copy or Crossfade (CBlendCompositor::Composite's arithmetic step
// for step); null otherwise.
BlendRowKernel8 RowKernel8(const CBlendCompositor& compositor);
