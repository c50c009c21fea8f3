/*
 * Draws feedback shapes and copies bitmaps on a caller's device context. The rectangle functions
 * all end in PatBltRect, which takes its raster operation from the DC's mix mode, so callers set
 * that mode and the brush first. Objects selected here are swapped back before returning.
 */
#include "src/view/draw/DrawHelpers.h"

#include "platform/ui/view/DC.h"

namespace {

// Coordinates the window system handles well; rectangles beyond them are clipped first.
constexpr LONG kSafeLow = -15999;
// Exclusive for right and bottom edges: an edge at 16000 already leads to clipping.
constexpr LONG kSafeHigh = 16000;

DWORD PatternOperation(int mixMode)
{
    switch (mixMode) {
    case R2_XORPEN: return PATINVERT;
    case R2_NOTXORPEN: return PATEQUIVALENT;
    default: return PATCOPY;
    }
}

} // namespace

bool DCDrawLine(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    return dc->LineTo(x2, y2);
}

bool DCDrawLine(CDC* dc, CPoint from, CPoint to) { return DCDrawLine(dc, from.x, from.y, to.x, to.y); }

void PatBltRect(CDC* dc, const CRect& rect)
{
    const DWORD rop = PatternOperation(dc->GetROP2());
    CRect area = rect;
    if (rect.left < kSafeLow || rect.top < kSafeLow || rect.right >= kSafeHigh || rect.bottom >= kSafeHigh) {
        CRect clip;
        dc->GetClipBox(&clip);
        area = rect & clip;
        // Nothing of the rectangle lies in the clip box, so there is nothing to fill.
        if (area.IsRectEmpty()) return;
    }
    dc->PatBlt(area.left, area.top, area.Width(), area.Height(), rop);
}

void PatBltRectWithBrush(CDC* dc, const CRect& rect, CBrush* brush)
{
    CBrush* previous = dc->SelectObject(brush);
    PatBltRect(dc, rect);
    dc->SelectObject(previous);
}

void PatBltRectNoCorners(CDC* dc, const CRect& rect)
{
    // For heights of two or more the three bands do not overlap, so exclusive-or touches each
    // pixel once. A 4 x 4 rectangle gives 8 + 2 + 2 = 12 pixels.
    PatBltRect(dc, CRect(rect.left, rect.top + 1, rect.right, rect.bottom - 1));
    PatBltRect(dc, CRect(rect.left + 1, rect.top, rect.right - 1, rect.top + 1));
    PatBltRect(dc, CRect(rect.left + 1, rect.bottom - 1, rect.right - 1, rect.bottom));
}

bool BlitBitmap(CDC* dc, CBitmap* bitmap, int x, int y, int width, int height, int sourceX, int sourceY, DWORD rop)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return false;
    CBitmap* previous = memory.SelectObject(bitmap);
    const bool done = dc->BitBlt(x, y, width, height, &memory, sourceX, sourceY, rop);
    // The caller's bitmap must be out of the memory DC before that is deleted.
    memory.SelectObject(previous);
    memory.DeleteDC();
    return done;
}
