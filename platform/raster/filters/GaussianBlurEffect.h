#pragma once
// Gaussian blur as an effect filter: a Gaussian of standard deviation `radius` pixels, cut at
// three deviations; edge pixels repeat beyond the bitmap. A tile reads its input directly,
// so tiles of one render join without seams.
#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/EffectFilter.h"

class CGaussianBlurEffect : public CEffectFilter {
public:
    explicit CGaussianBlurEffect(double radius = 0) { SetRadius(radius); }
    void SetRadius(double radius);
    double GetRadius() const { return m_radius; }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return int(m_convolver.GetKernel().size() / 2); }
    bool RendersFromInput() const override { return true; }

private:
    double m_radius = 0;
    CConvolver m_convolver;
};
