#pragma once
// Blends of rows of 8-bit pixels whose colours sit in bytes 0 to 2, in the same order in
// source and target, with alpha in byte 3, worked on blocks of pixels laid out by channel so
// that they run in vector registers.
#include "platform/raster/BlendMode.h"
#include "platform/win/WinTypes.h"

// True when the formula (one of BlendFormula's separable functions) has a row kernel here.
bool HasSeparableRow8(BlendFormula::Separable formula);

// Separable blends, W3C source-over with straight alpha: the arithmetic of
// CBlendCompositor::Composite step for step. Blends count source pixels over the target
// pixels; each is weighed by its coverage (none: 1) times the opacity. The formula must have
// a row kernel.
void BlendSeparableRow8(BlendFormula::Separable formula, const BYTE* source, BYTE* target, const float* coverage,
                        float opacity, int count);

// The Normal blend of 8-bit pixels in integers: source-over with straight alpha, each result
// the exactly rounded quotient of integer sums; coverage (none: 1) scales the opacity
// (0..255), rounded to an integer. Layout as above.
void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count);
