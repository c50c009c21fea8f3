#pragma once
// Separable blends of rows of 8-bit pixels whose colours sit in bytes 0 to 2, in the same
// order in source and target, with alpha in byte 3: W3C source-over with straight alpha, the
// arithmetic of CBlendCompositor::Composite step for step, worked on blocks of pixels laid
// out by channel so that it runs in vector registers.
#include "platform/raster/BlendMode.h"
#include "platform/win/WinTypes.h"

// True when the formula (one of BlendFormula's separable functions) has a row kernel here.
bool HasSeparableRow8(BlendFormula::Separable formula);

// Blends count source pixels over the target pixels; each is weighed by its coverage (none:
// 1) times the opacity. The formula must have a row kernel.
void BlendSeparableRow8(BlendFormula::Separable formula, const BYTE* source, BYTE* target, const float* coverage,
                        float opacity, int count);
