/*
 * Computes the dialog's corner from rectangles alone, without touching a window.
 */
#include "src/filters/FilterDialogPlacement.h"

#include <algorithm>

namespace FilterDialogPlacement {

CPoint Centred(const CRect& mainWindow, CSize dialog)
{
    return CPoint(mainWindow.left + (mainWindow.Width() - dialog.cx) / 2, mainWindow.top + (mainWindow.Height() - dialog.cy) / 2);
}

CPoint KeptInside(CPoint topLeft, CSize dialog, const CRect& workArea)
{
    // The lower bound is applied last and wins: in 0 to 1920, a 400 wide dialog at 1800 moves to
    // 1520, a 2000 wide one to 0.
    auto keep = [](LONG at, LONG size, LONG low, LONG high) { return std::max(low, std::min(at, high - size)); };
    return CPoint(keep(topLeft.x, dialog.cx, workArea.left, workArea.right),
                  keep(topLeft.y, dialog.cy, workArea.top, workArea.bottom));
}

} // namespace FilterDialogPlacement
