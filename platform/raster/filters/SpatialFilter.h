#pragma once
// CSpatialFilter: a 3 × 3 convolution with an integer kernel, divisor and offset, run in
// place on every sample of 8- or 16-bit bitmaps. Border pixels read their nearest neighbour
// inside the bitmap; results are rounded toward zero and clamped to the sample range.
#include "platform/raster/filters/EffectFilter.h"

#include <array>

struct CSpatialFilterKernel {
    std::array<int, 9> weights{0, 0, 0, 0, 1, 0, 0, 0, 0}; // rows top to bottom
    int divisor = 1;
    int offset = 0;
    // Filter the alpha sample as well (else only the colour samples).
    bool withAlpha = true;
};

class CSpatialFilter : public CEffectFilter {
public:
    explicit CSpatialFilter(const CSpatialFilterKernel& kernel) : m_kernel(kernel) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override;

private:
    CSpatialFilterKernel m_kernel;
};
