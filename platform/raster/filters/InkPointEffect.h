#pragma once
// CInkPointEffect: a per-pixel effect that works on a CMYK bitmap's own inks. The picture
// effects see CMYK as red, green and blue and keep each pixel's black, so an effect that
// chooses an ink, or hands inks of its own, changes the samples here instead: the ink map gets
// cyan, magenta, yellow, black and alpha (0 to 1) with the pixel's bitmap coordinates and
// changes them in place. Any other bitmap goes to the picture effect it is given.
#include "platform/raster/filters/EffectFilter.h"

#include <functional>
#include <memory>

class CInkPointEffect : public CEffectFilter {
public:
    using InkMap = std::function<void(float* cmyka, int x, int y)>;
    CInkPointEffect(std::unique_ptr<CEffectFilter> picture, InkMap inks);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    bool MapsEachPixelAlone() const override { return true; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

private:
    std::unique_ptr<CEffectFilter> m_picture;
    InkMap m_inks;
};

// True for 8- or 16-bit CMYK bitmaps, whose samples are cyan, magenta, yellow, black and alpha.
bool IsInkBitmap(const Kernel::CBaseBitmap& bitmap);
