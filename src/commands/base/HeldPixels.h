#pragma once
// Stored command parameters (a macro file, a script) may ask for any place. Commands hold the
// places they make to kFarthestPixel from the canvas origin: far beyond any canvas, yet near
// enough that bounds, their unions and outlines scaled for antialiasing stay within int.
#include "platform/win/Geometry.h"

#include <algorithm>

inline constexpr LONG kFarthestPixel = 1 << 24;

inline LONG HeldPixel(LONG value) { return std::clamp(value, -kFarthestPixel, kFarthestPixel); }
inline CPoint HeldPixels(CPoint point) { return CPoint(HeldPixel(point.x), HeldPixel(point.y)); }
inline CRect HeldPixels(const CRect& rect)
{
    return CRect(HeldPixel(rect.left), HeldPixel(rect.top), HeldPixel(rect.right), HeldPixel(rect.bottom));
}
