#pragma once
// Fills the rectangle to render with one colour (0xAABBGGRR), as the document's colour
// overlays draw: at 32 bits per pixel the value 0xAARRGGBB, at 64 bits each byte widened by
// 257. Only colour order 1 is filled.
#include "platform/raster/filters/EffectFilter.h"

class CSolidColourEffect : public CEffectFilter {
public:
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    // 0 done (also when aborting or with nothing to fill), -2 no output or another format.
    int Apply(const FilterParamBlock& block) override;
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

    DWORD m_colour = 0xFF000000;
};
