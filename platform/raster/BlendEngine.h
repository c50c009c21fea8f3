#pragma once
// The shared row loop of every blend: for each row of the target rectangle (in parallel) a
// row source supplies source pixels and their coverage, and the compositor puts them over
// the target's pixels.
#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendLayer.h"

#include <tbb/blocked_range.h>

#include <functional>

// Fills count source pixels and coverages (0..1, before opacity) for target row y starting at x.
using BlendRowSource = std::function<void(int x, int y, int count, BlendPixel* source, float* coverage)>;

// The rows of rect in tasks of at least so many pixels that a small blend (a thumbnail) runs
// on the calling thread alone: waking other threads would cost it more than they save.
tbb::blocked_range<int> BlendRowRange(const CRect& rect);

// Blends rect (inside the target) row by row; opacity scales every coverage.
void BlendRows(Kernel::CBaseBitmap& target, const CRect& rect, const CBlendCompositor& compositor, float opacity,
               const BlendRowSource& rowSource);

// Multiplies coverage by a mask's values for target row y: mask pixel (x - origin.x +
// offset.x, y - origin.y + offset.y), its default value outside the mask bitmap.
void ApplyMask(const BlendMask& mask, CPoint origin, int x, int y, int count, float* coverage);

// True when a mask can take part: none, or one channel of 8 or 16 bits.
bool IsUsableMask(const BlendMask& mask);
