#pragma once
// CSpatialFilter: a square convolution (3 × 3, or any odd size) with an integer kernel, divisor and offset, run in
// place on every sample of 8- or 16-bit bitmaps. Border pixels read their nearest neighbour
// inside the bitmap; results are rounded toward zero and clamped to the sample range.
#include "platform/raster/filters/EffectFilter.h"

#include <string>
#include <vector>

struct CSpatialFilterKernel {
    // Size by size weights, rows top to bottom (3 by 3 unless made with OfSize).
    std::vector<int> weights{0, 0, 0, 0, 1, 0, 0, 0, 0};
    int divisor = 1;
    int offset = 0;
    // Filter the alpha sample as well (else only the colour samples).
    bool withAlpha = true;
    std::string name; // the user's name for a kernel they keep

    // A kernel of odd size by size zero weights.
    static CSpatialFilterKernel OfSize(int size);
    int Size() const;
};

class CSpatialFilter : public CEffectFilter {
public:
    explicit CSpatialFilter(const CSpatialFilterKernel& kernel) : m_kernel(kernel) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    // A tile reads half the kernel beyond its edges.
    int GetReach() const override { return m_kernel.Size() / 2; }
    void SetKernel(const CSpatialFilterKernel& kernel) { m_kernel = kernel; }
    const CSpatialFilterKernel& GetKernel() const { return m_kernel; }

private:
    CSpatialFilterKernel m_kernel;
};
