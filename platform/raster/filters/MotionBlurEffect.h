#pragma once
// Motion blur as an effect filter: each pixel becomes the mean of distance + 1 bilinear samples
// spaced a pixel apart along a line through it at the angle (degrees counter-clockwise from
// the right), premultiplied, with edge pixels repeated beyond the bitmap. Every pixel's samples
// lie at the same offsets from it, so their bilinear weights fold once into a sparse kernel of
// whole-pixel taps, which runs along each row as a weighted sum of shifted source rows. CMYK
// goes through the float path it is given, which blurs the colour the float pictures see.
#include "platform/raster/filters/EffectFilter.h"

#include <memory>
#include <vector>

// One tap of the folded kernel: the source pixel (x + dx, y + dy) weighs `weight`.
struct CLineTap {
    int dx = 0;
    int dy = 0;
    float weight = 0;
};

// The kernel of the mean of the samples along the line, sorted by dy then dx, each offset once.
std::vector<CLineTap> MotionBlurTaps(int distance, double angleDegrees);

class CMotionBlurEffect : public CEffectFilter {
public:
    CMotionBlurEffect(int distance, double angleDegrees, std::unique_ptr<CEffectFilter> floatPath);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return m_floatPath->GetReach(); }
    bool RendersFromInput() const override { return true; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override { return m_floatPath->HandlesFormat(bitmap); }

private:
    std::vector<CLineTap> m_taps;
    std::unique_ptr<CEffectFilter> m_floatPath;
};
