#pragma once
// Where the filter panels' mouse tools meet the active document view.
#include "platform/geom2d/O2DTransform.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>

// The whole document pixel under a point of the active view; the point itself without a view.
inline CPoint ActiveViewDocPixel(CPoint viewPoint)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return viewPoint;
    O2DDblPoint p(double(viewPoint.x), double(viewPoint.y));
    view->GetViewToDocTransform().ApplyTo(p);
    return CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y)));
}

// Redraws the whole active view, so that a tool's overlay is drawn anew (or goes).
inline void RedrawActiveView()
{
    if (CTavrinView* view = GetActiveView()) view->InvalidateAll();
}
