#pragma once
// The blur with the kernel itself, in bands of rows: each band's source rows are read once
// a column block at a time, run down the columns, then along the rows straight into the
// destination, so no full-size intermediate is needed.
#include "platform/raster/filters/BlurJob.h"

#include <cstdint>
#include <functional>
#include <vector>

// kernel: the taps −r … r, symmetric. The job's source must not share pixels with its
// destination. False when the progress sink stops it.
bool FirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress);

// The same in the fixed-point form of FixedPointFir.h, for 8-bit jobs of four samples a pixel
// with alpha last, along the rows first and then across a ring of the last rows: row y of
// need, blurred and still premultiplied, goes to finish instead of the destination while its
// source row is still in the caches, with whether every pixel its blur reads is opaque.
using FixedPointRowFinish = std::function<void(int y, const std::uint16_t* blurred, bool opaque)>;
bool FixedPointFirBlur(const CBlurJob& job, const std::vector<float>& kernel, const FixedPointRowFinish& finish,
                       CEffectFilterProgress* progress);

// FirBlur for the jobs FixedPointFirBlur takes: the pixels whose neighbourhood is wholly opaque
// in that fixed-point form (there it loses nothing that shows), the others as FirBlur makes
// them; so a pixel's value depends on its neighbourhood alone, and tiles join seamlessly.
bool OpaqueFixedPointFirBlur(const CBlurJob& job, const std::vector<float>& kernel, CEffectFilterProgress* progress);
