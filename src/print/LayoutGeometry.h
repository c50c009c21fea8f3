#pragma once
// Rectangle arithmetic of print layouts (1440 units an inch): rectangles taken through a
// transform, fitted in proportion, and numbers from doubles held to the int range.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

namespace LayoutGeometry {

// The nearest int, half away from zero; NaN gives 0 and values past the range its ends.
LONG RoundToLong(double value);
// The rectangle's corners through the transform, each rounded to the nearest unit, spanning
// left to right and top to bottom.
CRect MapRect(const O2DLtBase& transform, const CRect& rect);
// The largest rectangle of the size's proportions inside target, centred in it; the target
// itself for an empty size.
CRect KeepAspectRatio(const CRect& target, CSize size);
// The centre by integer halves.
CPoint Centre(const CRect& rect);
// The transform that maps from onto to, stretching each axis as needed.
O2DLtGeneral RectToRect(const CRect& from, const CRect& to);

} // namespace LayoutGeometry
