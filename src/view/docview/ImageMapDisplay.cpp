/*
 * Maps hotspot geometry from document to view pixels and draws the outlines in XOR.
 * DrawViewImageMaps obeys the one flag shared by the whole program; DrawImageMapOutline does not,
 * so its callers decide for themselves. Changing the flag repaints nothing by itself.
 */
#include "src/view/docview/ImageMapDisplay.h"

#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/BaseMt.h"

namespace {
// XOR with 0x80 in each channel shifts it by 128, so black, white and mid-grey all change visibly:
// 00 becomes 80, FF becomes 7F, 80 becomes 00.
constexpr COLORREF kHotspotColour = 0x808080;
bool g_hotspotsShown = false;
} // namespace

CRect ImageMapViewBox(const CTavrinView& view, const CRect& docRect)
{
    CRect box(view.DocToView(docRect.TopLeft()), view.DocToView(docRect.BottomRight()));
    // Orders the edges whichever corner the rectangle was started from.
    box.NormalizeRect();
    return box;
}

std::vector<CPoint> ImageMapViewPoints(const CTavrinView& view, const CArrayPoint& points)
{
    std::vector<CPoint> result;
    for (int i = 0; i < points.GetSize(); ++i) result.push_back(view.DocToView(points[i]));
    return result;
}

void DrawImageMapOutline(CDC& dc, const CTavrinView& view, const CImageMap& map)
{
    if (map.GetShape() == CImageMap::Polygon) {
        // A polygon without points draws nothing; it does not fall back to its box.
        if (map.GetPoints()) DrawXorPolyline(&dc, ImageMapViewPoints(view, *map.GetPoints()), false);
        return;
    }
    const CRect box = ImageMapViewBox(view, map.GetRect());
    if (map.GetShape() != CImageMap::Ellipse) {
        const CPoint corners[] = {box.TopLeft(), {box.right, box.top}, box.BottomRight(), {box.left, box.bottom}};
        return DrawXorPolyline(&dc, corners, true);
    }
    CPen pen(kHotspotColour);
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldMode = dc.SetROP2(R2_XORPEN);
    dc.EllipseOutline(box);
    // The mode and the old pen go back before the local pen is destroyed, so the context never
    // keeps a dead pen.
    dc.SetROP2(oldMode);
    dc.SelectObject(oldPen);
}

bool AreHotspotsShown() { return g_hotspotsShown; }

void ShowHotspots(bool on) { g_hotspotsShown = on; }

void DrawViewImageMaps(CDC& dc, const CTavrinView& view)
{
    const CTavrinDoc* document = view.GetDocument();
    if (!document || !g_hotspotsShown) return;
    const CImageMapList& maps = GetImageMaps(*document);
    for (int i = 0; i < maps.GetImageMapCount(); ++i)
        if (const CImageMap* map = maps.GetImageMap(i)) DrawImageMapOutline(dc, view, *map);
}
