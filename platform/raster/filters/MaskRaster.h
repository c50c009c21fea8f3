#pragma once
// Rasterising a mask outline and refining the result: the outline (closed integer polygons)
// filled by the even-odd rule with anti-aliased edges into an 8-bit grey bitmap, then grown
// or shrunk by a disc, softened by a Gaussian, inverted for a protecting mask and weakened
// by an opacity.
#include "platform/geom2d/O2DOutline.h"
#include "platform/kernel/BaseBitmap.h"

class O2DLtBase;

// Coverage of each pixel by the outline, mapped by transform when given, written into a
// cleared bitmap: 255 inside, the exact covered share of the area on the edges (where edges
// of a hole and its surround meet in one pixel, their signed areas folded by the even-odd
// rule), the pixels outside left as they are.
void FillOutlineAntialiased(const O2DPolyPolygon& outline, const O2DLtBase* transform, Kernel::CBaseBitmap& grey);

struct MaskRefinement {
    int expand = 0;     // pixels: positive grows the covered area, negative shrinks it
    double feather = 0; // pixels of soft edge on either side
    bool invert = false;
    int opacity = 100; // per cent of full strength left
};

// Refines an 8-bit grey mask in place; false when a step cannot run on the bitmap.
bool RefineMask(Kernel::CBaseBitmap& grey, const MaskRefinement& refinement);
