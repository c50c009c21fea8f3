#pragma once
// CBlurDifferenceEffect: filters that weigh each sample against its Gaussian blur (unsharp
// mask, high pass). The blur is the convolver's, read straight from the input around each
// tile; alpha stays. 8-bit pictures with alpha take the blur in fixed point and combine each
// row as it comes out of it, with no blurred picture in between.
#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/EffectFilter.h"

#include <vector>

// The new sample from a sample v and its blur b (0 to 1): v where |v − b| is below the
// threshold, else keep × v + gain × (v − b) + offset.
struct BlurDifference {
    float keep = 1, gain = 0, offset = 0, threshold = 0;

    float operator()(float v, float blurred) const
    {
        const float difference = v - blurred;
        return (difference < 0 ? -difference : difference) >= threshold ? keep * v + gain * difference + offset : v;
    }
};

class CBlurDifferenceEffect : public CEffectFilter {
public:
    CBlurDifferenceEffect(double sigma, const BlurDifference& combine);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return int(m_convolver.GetKernel().size() / 2); }
    bool RendersFromInput() const override { return true; }

private:
    bool CombineBlurred(const Kernel::CBaseBitmap* input, const FilterParamBlock& block, const CRect& rect) const;

    CConvolver m_convolver;
    BlurDifference m_combine;
    // The combined 8-bit sample for every (sample, blurred) pair, at sample * 256 + blurred.
    std::vector<BYTE> m_table8;
};
