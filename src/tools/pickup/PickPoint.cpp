/*
 * Maps a view point to the document pixel under it and tests whether that pixel is on the canvas.
 */
#include "src/tools/pickup/PickPoint.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/view/docview/TavrinView.h"

#include <cmath>

CPoint PickDocPoint(const CTavrinView& view, CPoint viewPoint)
{
    O2DDblPoint p(double(viewPoint.x), double(viewPoint.y));
    view.GetViewToDocTransform().ApplyTo(p);
    // Floor, not truncation: -0.4 must become -1, outside the canvas, where a plain cast would
    // give pixel 0.
    return CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y)));
}

bool PickInPicture(const CTavrinDoc& document, CPoint docPoint)
{
    const CSize size = document.GetSize();
    return docPoint.x >= 0 && docPoint.y >= 0 && docPoint.x < size.cx && docPoint.y < size.cy;
}
