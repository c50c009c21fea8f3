#pragma once
// Median filter: every sample becomes the median (the lower middle value) of the samples of
// the square of side 2r + 1 around it that lie inside the bitmap. Each channel is filtered
// on its own, with a sliding histogram (Huang's method), so the cost grows with r, not r².
#include "platform/raster/filters/EffectFilter.h"

class CMedianFilter : public CEffectFilter {
public:
    explicit CMedianFilter(int radius) : m_radius(radius) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    int GetReach() const override { return m_radius; }

private:
    int m_radius;
};
