#pragma once
// The blur with the kernel itself, in bands of rows: each band's source rows are read once
// into floats a column block at a time, run down the columns, then along the rows straight
// into the destination, so no full-size intermediate is needed.
#include "platform/raster/filters/BlurJob.h"

#include <vector>

// kernel: the taps −r … r, symmetric. The job's source must not share pixels with its
// destination. False when the progress sink stops it.
bool FirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress);
