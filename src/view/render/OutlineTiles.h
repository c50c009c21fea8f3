#pragma once
// The part of a view that the selection outline's marching dashes cover, as rectangles of
// whole tiles: a dash step redraws these instead of the outline's bounding box, whose inside
// (all of a Select All) does not change.
#include "platform/win/Geometry.h"

#include <vector>

class CRegion;
class O2DLtBase;

// The view rectangles (runs of tiles of the given side along each row of tiles, grown by one
// pixel) that hold every pixel the region's dashes are drawn on through docToView (a scale
// and a move, as the dashes are drawn), within the view's client rectangle.
std::vector<CRect> OutlineTiles(CRegion& region, const O2DLtBase& docToView, const CRect& client, int tile);
