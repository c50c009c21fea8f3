#pragma once
// The row kernels of the source-over blends of 8-bit pixels, worked on levels (0..255): each
// result within a level of the exact composite. Layout as in BlendRow8.h.
#include "platform/raster/BlendRow8.h"

// The row kernel of a compositor's blend when it is W3C source-over with straight alpha and a
// separable or non-separable formula over all channels; null otherwise.
BlendRowKernel8 LevelRowKernel8(const CBlendCompositor& compositor);

// The Normal blend of 8-bit pixels, as its row kernel; each pixel weighs its coverage (none:
// 1) times the opacity (0..255).
void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count);
