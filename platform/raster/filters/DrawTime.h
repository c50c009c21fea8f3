#pragma once
// Which filter parameters a view may apply to a picture while drawing it, instead of rendering
// the picture: those whose filters change each pixel's colour by itself alone, wherever the
// pixel lies and whatever the rest of the picture holds, acting through no mask. Such filters
// give the same colours on the picture at any scale, so a view can filter what it draws.
#include "platform/raster/filters/PictureEffect.h"

class CFilterParams;

// A picture effect whose map sees one pixel's colour and nothing else (MakePointEffect's).
class CColourMapEffect : public CPictureEffect {
public:
    using CPictureEffect::CPictureEffect;
};

// True for the filters known to map colours alone.
bool MapsColoursAlone(const CEffectFilter& filter);
// True for unmasked parameters whose filters map colours alone; a composite when every member
// can; parameters that make no filter (muted ones) change nothing and count too.
bool CanApplyAtDrawTime(const CFilterParams& params);
