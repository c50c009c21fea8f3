#pragma once
// A region's marching ants as runs of pixels. The edge lists give a stroke at each end of
// every run of selected pixels, as long as a document pixel shows (rows give strokes down,
// columns strokes across); the strokes that continue each other are joined into runs one
// pixel across. A pixel of the view is drawn black or white by its place and the phase, in
// dashes of four along the diagonals, so a new phase makes the dashes march and a step of the
// march only has to draw the runs again and show the area they cover.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <vector>

namespace Kernel {
class CBaseBitmap;
}
class CRegion;

// Every pixel of the region's outline inside the clip (view pixels) at the view transform
// (its scales and offsets; a turn is left out), as rectangles one pixel high or wide, in view
// pixels. Runs may overlap.
std::vector<CRect> MarchingAntsRuns(CRegion& region, const O2DLtBase& view, const CRect& clip);
// Draws the runs into a 32-bit target whose top left pixel shows the view pixel shownAt, inside
// the target's clip: a view pixel (x, y) takes colour A when x + y + phase has bit 2 set, else
// colour B (0x00BBGGRR). Alpha stays.
void DrawMarchingAntsRuns(Kernel::CBaseBitmap& target, CPoint shownAt, const std::vector<CRect>& runs,
                          COLORREF colourA, COLORREF colourB, int phase);
// Rectangles that cover every pixel of the runs, cut by square cells (cell pixels wide) from the
// runs' bounds: in each cell the columns the runs take there over the cell's rows, those next to
// each other along a row of cells joined. They come row by row, left to right, those of a row as
// high as it and none touching the next in its row: the bands a window's paint region keeps.
std::vector<CRect> CoverRuns(const std::vector<CRect>& runs, int cell);
