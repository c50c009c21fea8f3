#pragma once
// IRulerDrag: what the document view asks of the ruler tool when a ruler or the rulers' corner
// box is pressed. The tool makes itself current for that one drag and gives the input back to
// the previous tool when it ends. Points are client coordinates of the view.
#include "platform/win/Geometry.h"

class IRulerDrag {
public:
    virtual ~IRulerDrag() = default;
    // A new guide: vertical when dragged out of the vertical ruler (swapped under Alt).
    virtual void BeginNewGuide(bool vertical, UINT flags, CPoint point) = 0;
    // The rulers' origin, dragged out of the corner box.
    virtual void BeginOriginDrag(UINT flags, CPoint point) = 0;
};
