#pragma once
// Filters that change each pixel on its own.
#include "platform/raster/filters/EffectFilter.h"

// Replaces every colour sample v by its complement (255 − v, or 65535 − v); alpha stays.
class CInvertEffect : public CEffectFilter {
public:
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    // Reads the input and writes the output directly, row by row.
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
};

// Sets every pixel to full white when its brightness reaches the level (0 to 255, scaled by
// 257 for 16-bit samples), else to black; alpha stays. Brightness is the sample of a grey
// bitmap, the Rec. 601 luma of red, green and blue, or the mean of the colour samples.
class CThresholdEffect : public CEffectFilter {
public:
    explicit CThresholdEffect(int level) : m_level(level) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override;

private:
    int m_level;
};
