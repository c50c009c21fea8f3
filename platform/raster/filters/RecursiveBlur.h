#pragma once
// The blur with the recursive Gaussian. The column pass runs down blocks of columns over the
// whole height and leaves its result turned about the diagonal, grouped in bands of rows, so
// that the row pass again runs down contiguous lines.
#include "platform/raster/filters/BlurJob.h"
#include "platform/raster/filters/RecursiveGaussian.h"

// False when memory runs out or the progress sink stops it. The source is read in full before
// the destination is written, so the two may be one bitmap.
bool RecursiveBlur(const CBlurJob& job, const CRecursiveGaussian& gaussian, CEffectFilterProgress* progress);
