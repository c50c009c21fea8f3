/*
 * Copies the stored preferences into the plain values a redraw reads, picks the document rectangle
 * a view shows, and converts document rectangles to whole view pixels.
 */
#include "src/view/render/ViewDrawState.h"

#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/document/doc/TavrinDoc.h"

#include <cmath>

ViewDrawPreferences ViewDrawPreferences::Read(CPreferences& preferences)
{
    // The repair has to come before the copy below, so that a stored 0 already reaches this redraw
    // as the default.
    if (preferences.GetCheckerSize() < 1) preferences.SetCheckerSize(kCheckerSize.defaultValue);
    ViewDrawPreferences p;
    p.channelsInColour = preferences.GetShowChannelsInColour();
    p.checkerSize = preferences.GetCheckerSize();
    p.checkerColour1 = preferences.GetCheckerColour1();
    p.checkerColour2 = preferences.GetCheckerColour2();
    p.quickMaskColour = preferences.GetPaintToSelectColour();
    p.quickMaskOpacity = preferences.GetPaintToSelectOpacity();
    p.quickMaskInverted = preferences.GetPaintToSelectMode() != 0;
    p.pixelGridColour = preferences.GetPixelGridColour();
    p.pixelGridOpacity = preferences.GetPixelGridOpacity();
    return p;
}

CRect ShownDocumentRect(const ViewDrawState& state)
{
    if (!state.document) return CRect();
    return state.showLayersExtent ? state.document->GetLayersExtent() : state.document->GetCanvasRect();
}

CRect DocRectToViewRect(const CRect& rect, const O2DLtBase& docToView)
{
    O2DDblPoint topLeft(rect.TopLeft()), bottomRight(rect.BottomRight());
    docToView.ApplyTo(topLeft);
    docToView.ApplyTo(bottomRight);
    // Min and max keep the edges in order when the transform mirrors. Edges at 10.2 and 20.8 give
    // 11 and 20; a rectangle that holds no pixel edge, such as 10.2 to 10.8, comes out inverted as
    // 11 to 10.
    return CRect(LONG(std::ceil(std::min(topLeft.x, bottomRight.x))), LONG(std::ceil(std::min(topLeft.y, bottomRight.y))),
                 LONG(std::floor(std::max(topLeft.x, bottomRight.x))),
                 LONG(std::floor(std::max(topLeft.y, bottomRight.y))));
}
