#pragma once
// CBlurDifferenceEffect: filters that weigh each sample against its Gaussian blur (unsharp
// mask, high pass). The blur is the convolver's, read straight from the input around each
// tile; combine gets the sample and its blurred value (0 to 1) and answers the new sample.
// Alpha stays.
#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/EffectFilter.h"

#include <functional>
#include <vector>

class CBlurDifferenceEffect : public CEffectFilter {
public:
    using Combine = std::function<float(float sample, float blurred)>;
    CBlurDifferenceEffect(double sigma, Combine combine);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return int(m_convolver.GetKernel().size() / 2); }

private:
    CConvolver m_convolver;
    Combine m_combine;
    // The combined 8-bit sample for every (sample, blurred) pair, at sample * 256 + blurred.
    std::vector<BYTE> m_table8;
};
