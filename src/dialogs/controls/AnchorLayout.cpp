/*
 * Computes the anchor picker's geometry from the client size alone, splitting an anchor from 0 to
 * 8 into row and column.
 */
#include "src/dialogs/controls/AnchorLayout.h"

#include <algorithm>

CRect AnchorButtonRect(int anchor, CSize client)
{
    const int row = anchor / 3, column = anchor % 3;
    // For a client width of 101 the columns start at 0, 45 and 90, and the last button ends at
    // 101. At 100 the halving rounds down and it ends at 99.
    const CPoint at(column * ((client.cx - kAnchorButtonSize) / 2), row * ((client.cy - kAnchorButtonSize) / 2));
    return CRect(at, CSize(kAnchorButtonSize, kAnchorButtonSize));
}

CRect AnchorPreviewArea(CSize client)
{
    return CRect(kAnchorButtonSize, kAnchorButtonSize, client.cx - kAnchorButtonSize, client.cy - kAnchorButtonSize);
}

CSize AnchorPreviewSize(CSize document, const CRect& area)
{
    const double width = area.Width() * 3 / 4, height = area.Height() * 3 / 4;
    // An empty document would otherwise divide by zero.
    if (document.cx <= 0 || document.cy <= 0) return CSize(1, 1);
    // The smaller ratio fits both ways: 240 by 120 in an 80 by 80 area scales by 0.25 to 60 by 30.
    const double scale = std::min(width / document.cx, height / document.cy);
    return CSize(std::max(1, int(document.cx * scale)), std::max(1, int(document.cy * scale)));
}

CPoint AnchorPreviewOrigin(int anchor, const CRect& area, CSize preview)
{
    const int row = anchor / 3, column = anchor % 3;
    const int x = column == 0 ? area.left : column == 1 ? area.left + (area.Width() - preview.cx) / 2 : area.right - preview.cx;
    const int y = row == 0 ? area.top : row == 1 ? area.top + (area.Height() - preview.cy) / 2 : area.bottom - preview.cy;
    return CPoint(x, y);
}
