#pragma once
// Where the filter dialog opens: the first time centred over the main window, afterwards at its
// remembered corner, moved as little as needed to lie on the screen's work area.
#include "platform/win/Geometry.h"

namespace FilterDialogPlacement {

// The top-left corner that centres a dialog of a size over the main window's frame.
CPoint Centred(const CRect& mainWindow, CSize dialog);
// The corner moved so that the dialog lies inside the work area; a dialog larger than the
// area keeps its top-left corner inside it.
CPoint KeptInside(CPoint topLeft, CSize dialog, const CRect& workArea);

} // namespace FilterDialogPlacement
