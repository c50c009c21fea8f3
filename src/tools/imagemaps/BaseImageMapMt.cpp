/*
 * Finds which hotspot or handle lies under the mouse and draws the handles of the selected
 * hotspot. Hotspots are converted from document to view pixels before they are compared with the
 * mouse, so handle size and line tolerance stay constant on screen. HandlePoints serves both the
 * hit test and the drawing, which keeps their handle indexes the same. No hotspot is remembered
 * here: the view, document and selection are looked up on each call, and a missing one gives null,
 * -1 or no drawing.
 */
#include "src/tools/imagemaps/BaseImageMapMt.h"

#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/view/docview/ImageMapDisplay.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kNoOptionsLabel = 1138;

// Even-odd rule: a ray runs from p towards larger x, and each edge it crosses flips the result. In
// the square (0,0) to (10,10), the point (5,5) crosses only the edge at x = 10, so it is inside.
// An edge counts only if its ends lie on different sides of p.y, which also keeps the divisor from
// being zero.
bool InsidePolygon(const std::vector<CPoint>& polygon, CPoint p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const CPoint a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < double(b.x - a.x) * (p.y - a.y) / double(b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The cross product divided by the length gives the distance to the endless line, not to the
// segment. For a (0,0), b (10,0) and p (3,4) it is 40 / 10 = 4. When both ends coincide, the
// distance to that point is used.
double DistanceToLine(CPoint a, CPoint b, CPoint p)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
}

// PtInRect leaves out the right and bottom edges, so a side of 8 around x = 20 accepts 16 to 23.
CRect HandleSquare(CPoint centre, int side) { return CRect(centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2); }

bool IsEllipseHandle(int index) { return index % 2 == 1; }

} // namespace

bool CBaseImageMapMt::HitsImageMap(const CTavrinView& view, const CImageMap& map, CPoint viewPoint)
{
    // The box test comes first for every shape. It also bounds the line test below, which by
    // itself would accept points beyond the segment's ends.
    const CRect box = ImageMapViewBox(view, map.GetRect());
    if (!box.PtInRect(viewPoint)) return false;
    switch (map.GetShape()) {
    case CImageMap::Ellipse: {
        // The radius comes from the width alone, as the shape is treated as a circle. The products
        // are taken in 64 bits so that large coordinates cannot overflow.
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2, r = box.Width() / 2;
        const long long dx = viewPoint.x - cx, dy = viewPoint.y - cy;
        return dx * dx + dy * dy < (long long)r * r;
    }
    case CImageMap::Polygon: {
        const CArrayPoint* points = map.GetPoints();
        if (!points || points->GetSize() < 2) return false;
        const std::vector<CPoint> polygon = ImageMapViewPoints(view, *points);
        // The last point repeats the first, so a triangle has four points. Three points are one
        // segment there and back, with no area to test.
        if (polygon.size() > 3) return InsidePolygon(polygon, viewPoint);
        return DistanceToLine(polygon[0], polygon[1], viewPoint) <= kLineHit;
    }
    default: return true;
    }
}

CImageMap* CBaseImageMapMt::HitTestHotspot(CPoint viewPoint)
{
    const CTavrinView* view = GetActiveView();
    const CImageMapList* maps = ActiveImageMaps();
    if (!view || !maps) return nullptr;
    // The highest index is the front-most hotspot, so the search runs backwards and the first hit
    // wins where hotspots overlap.
    for (int i = maps->GetImageMapCount() - 1; i >= 0; --i)
        if (CImageMap* map = maps->GetImageMap(i); map && HitsImageMap(*view, *map, viewPoint)) return map;
    return nullptr;
}

std::vector<CPoint> CBaseImageMapMt::HandlePoints(const CTavrinView& view, const CImageMap& map)
{
    if (map.GetShape() == CImageMap::Polygon) {
        std::vector<CPoint> vertices = map.GetPoints() ? ImageMapViewPoints(view, *map.GetPoints()) : std::vector<CPoint>();
        // The closing point would put a second handle on the first vertex.
        if (!vertices.empty()) vertices.pop_back();
        return vertices;
    }
    const CRect b = ImageMapViewBox(view, map.GetRect());
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // ResizedBox, ResizedCircle and the selection tool's cursors choose edges by these indexes, so
    // this order can only change together with them.
    return {{b.left, b.top}, {cx, b.top},    {b.right, b.top}, {b.right, cy},
            {b.right, b.bottom}, {cx, b.bottom}, {b.left, b.bottom}, {b.left, cy}};
}

int CBaseImageMapMt::HitTestHandle(CPoint viewPoint)
{
    const CTavrinView* view = GetActiveView();
    const CImageMapList* maps = ActiveImageMaps();
    const CImageMap* selected = maps ? maps->GetSelectedImageMap() : nullptr;
    if (!view || !selected) return -1;
    const std::vector<CPoint> handles = HandlePoints(*view, *selected);
    // On a small hotspot the handle squares can overlap; the lowest index then wins.
    for (int i = 0; i < int(handles.size()); ++i) {
        if (selected->GetShape() == CImageMap::Ellipse && !IsEllipseHandle(i)) continue;
        if (HandleSquare(handles[size_t(i)], kHandleHit).PtInRect(viewPoint)) return i;
    }
    return -1;
}

CPoint CBaseImageMapMt::DocPoint(CPoint viewPoint)
{
    const CTavrinView* view = GetActiveView();
    CPoint point = view ? view->ViewToDoc(viewPoint) : viewPoint;
    ClampToImage(point);
    return point;
}

CImageMapList* CBaseImageMapMt::ActiveImageMaps()
{
    const CTavrinDoc* document = GetActiveDocument();
    return document ? &GetImageMaps(*document) : nullptr;
}

void CBaseImageMapMt::OnHover(UINT flags, CPoint point)
{
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CBaseImageMapMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetActiveDocument()) BeginTrackingInMode(kModeDrawing, flags, point);
}

void CBaseImageMapMt::OnActivate()
{
    CBaseMt::OnActivate();
    ShowHotspots(true);
    // Repaints after the flag has changed, so that the hotspots appear at once.
    if (CTavrinView* view = GetActiveView()) view->InvalidateAll();
}

void CBaseImageMapMt::OnDeactivate()
{
    CBaseMt::OnDeactivate();
    ShowHotspots(false);
    if (CTavrinView* view = GetActiveView()) view->InvalidateAll();
}

void CBaseImageMapMt::DrawImageMapHandles(CDC& dc, const CTavrinView& view, const CImageMap& map)
{
    const std::vector<CPoint> points = HandlePoints(view, map);
    for (int i = 0; i < int(points.size()); ++i) {
        if (map.GetShape() == CImageMap::Ellipse && !IsEllipseHandle(i)) continue;
        const CRect s = HandleSquare(points[size_t(i)], kHandleDrawn);
        const CPoint corners[] = {s.TopLeft(), {s.right, s.top}, s.BottomRight(), {s.left, s.bottom}};
        DrawXorPolyline(&dc, corners, true);
    }
}

void CBaseImageMapMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    const CImageMapList* maps = ActiveImageMaps();
    if (!dc || !view || !maps) return;
    // The view draws the outlines; the selected hotspot's handles show while nothing is dragged.
    const CImageMap* selected = maps->GetSelectedImageMap();
    if (selected && !IsTracking()) DrawImageMapHandles(*dc, *view, *selected);
}

bool CBaseImageMapMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeNone || GetMode() == kModeDrawing ? Qt::CrossCursor : Qt::ArrowCursor;
    return true;
}

void CBaseImageMapMt::FillContextToolbar() { AddContextControl(int(kNoOptionsLabel)); }
