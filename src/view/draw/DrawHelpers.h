#pragma once
// Small drawing helpers on a device context for rubber-band feedback: lines, rectangles
// filled with the current brush in a raster operation that follows the DC's mix mode (so
// that exclusive-or feedback drawn twice disappears), and bitmap blits.
#include "platform/win/Geometry.h"

class CBitmap;
class CBrush;
class CDC;

bool DCDrawLine(CDC* dc, int x1, int y1, int x2, int y2);
bool DCDrawLine(CDC* dc, CPoint from, CPoint to);
// Fills with the current brush: pattern inversion in the exclusive-or mix mode, the
// equivalence in its complement, a plain copy otherwise. A rectangle reaching beyond
// -15999 .. 15999 is first cut to the DC's clip box.
void PatBltRect(CDC* dc, const CRect& rect);
void PatBltRectWithBrush(CDC* dc, const CRect& rect, CBrush* brush);
// The rectangle without its four corner pixels (handles with cut corners).
void PatBltRectNoCorners(CDC* dc, const CRect& rect);
// Copies part of a bitmap onto the DC through the raster operation.
bool BlitBitmap(CDC* dc, CBitmap* bitmap, int x, int y, int width, int height, int sourceX, int sourceY, DWORD rop);
