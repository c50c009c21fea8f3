#pragma once
// CSpatialFilter: a 3 by 3 convolution with a divisor and an offset; edge pixels repeat
// beyond the bitmap. Results are clamped to the sample range. With the flag set alpha is
// convolved like the colour samples, else it is kept.
#include "platform/raster/filters/EffectFilter.h"

struct CSpatialFilterKernel {
    CSpatialFilterKernel() = default;
    // The kernel of the given size: a centre of that weight over a ring of ones, divided by
    // their sum.
    explicit CSpatialFilterKernel(int size);

    int k[3][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    int divisor = 1;
    int offset = 0;
    bool operator==(const CSpatialFilterKernel&) const = default;
};

class CSpatialFilter : public CEffectFilter {
public:
    void SetKernel(const CSpatialFilterKernel& kernel) { m_kernel = kernel; }
    const CSpatialFilterKernel& GetKernel() const { return m_kernel; }
    void SetFlag(bool flag) { m_flag = flag; }
    bool GetFlag() const { return m_flag; }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    int GetReach() const override { return 1; }

private:
    CSpatialFilterKernel m_kernel;
    bool m_flag = false;
};
