#pragma once
// Median filter: every sample becomes the median (the lower middle value) of the samples of
// the square of side 2r + 1 around it that lie inside the bitmap. Each channel is filtered
// on its own: 8-bit samples whose window lies inside bit by bit for radii up to 7, on
// processors with AVX2 and rows wide enough for its lanes (BitSearchMedian.h), the others in
// constant time per sample (ConstantTimeMedian.h); 16-bit ones with a sliding histogram
// (Huang's method), whose cost grows with r, not r².
#include "platform/raster/filters/EffectFilter.h"

class CMedianFilter : public CEffectFilter {
public:
    explicit CMedianFilter(int radius) : m_radius(radius) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    // 8-bit samples are read straight from the input around the rectangle.
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return m_radius; }

private:
    bool InConstantTime(const Kernel::CBaseBitmap& bitmap) const;

    int m_radius;
};
