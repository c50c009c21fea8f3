/*
 * Turns mouse drags into new hotspots, with all points kept in document pixels. For a rectangle or
 * circle, the press stores the start, Track rebuilds the box through the virtual BoxTo, and
 * EndTrack hands it to RunCreate. A polygon lasts over several drags: its points stay in m_points
 * until Commit moves them into the create command. Constraints set at the press are reset in
 * OnEndTrack.
 */
#include "src/tools/imagemaps/ImageMapDrawMts.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/imagemaps/ImageMapToolCommands.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/ImageMapDisplay.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>
#include <vector>

namespace {

// No ratio: the drag is free unless Ctrl squares it.
constexpr int kNoAspect = 0;

// Takes ownership of the points, which are null for shapes described by their box alone.
void RunCreate(int shape, const CRect& rect, std::unique_ptr<CArrayPoint> points)
{
    const ImageMapToolCommands& commands = GetImageMapToolCommands();
    if (commands.create) RunImageMapCommand(GetActiveDocument(), commands.create(shape, rect, std::move(points)), true);
}

// Needs at least one point. The right and bottom are the largest coordinates themselves, not one
// past them: (2,3) and (8,5) give 2, 3, 8, 5.
CRect PointsBounds(const CArrayPoint& points)
{
    CRect bounds(points[0], points[0]);
    for (int i = 1; i < points.GetSize(); ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    return bounds;
}

} // namespace

// --- Rectangle and circle ---

std::unique_ptr<CToolPreset> CImageMapRectMt::CreatePreset() const
{
    if (m_shape == CImageMap::Ellipse) return std::make_unique<CImageMapCircleToolPreset>();
    return std::make_unique<CImageMapRectToolPreset>();
}

void CImageMapRectMt::OnBeginTrack()
{
    m_start = DocPoint(GetStartPoint());
    m_rect = CRect(m_start, m_start);
    if (CTavrinView* view = GetActiveView()) view->GetConstrainMan().SetAspectConstraint(m_start, kNoAspect, kNoAspect);
}

CRect CImageMapRectMt::BoxTo(CPoint current, UINT flags) const
{
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ConstrainAspect(current, flags);
    CRect box(m_start, current);
    // A drag up or to the left gives a right edge below the left one; the size test and the create
    // command get the edges in order.
    box.NormalizeRect();
    return box;
}

void CImageMapRectMt::Track(UINT flags) { m_rect = BoxTo(DocPoint(GetCurrentPoint()), flags); }

void CImageMapRectMt::EndTrack(UINT flags)
{
    if (GetMode() != kModeDrawing) return;
    // Tracks once more so that the release point counts. A plain click leaves a box without width
    // or height and creates nothing.
    Track(flags);
    if (m_rect.Width() != 0 && m_rect.Height() != 0) RunCreate(m_shape, m_rect, nullptr);
    m_rect = CRect();
}

void CImageMapRectMt::OnEndTrack()
{
    if (CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CImageMapRectMt::DrawFeedback(CDC* dc)
{
    CBaseImageMapMt::DrawFeedback(dc);
    const CTavrinView* view = GetActiveView();
    if (!dc || !view || !IsTracking() || m_rect.IsRectEmpty()) return;
    const CImageMap drawn(m_shape, m_rect, nullptr);
    DrawImageMapOutline(*dc, *view, drawn);
}

CRect CImageMapCircleMt::CircleBox(CPoint start, CPoint current)
{
    const int dx = current.x - start.x, dy = current.y - start.y;
    // The second term limits a drag towards the top left. From (10,20) to (40,35) the side is 15,
    // giving 10, 20, 25, 35. From (10,20) to (0,0) the smaller offset is -20, but the limit is
    // -10, so the box becomes 0, 10, 10, 20.
    const int side = std::max(std::min(dx, dy), -std::min(start.x, start.y));
    CRect box(start.x, start.y, start.x + side, start.y + side);
    box.NormalizeRect();
    return box;
}

// --- Polygon ---

CImageMapPolygonMt::CImageMapPolygonMt(int commandId) : CBaseImageMapMt(commandId) {}

CImageMapPolygonMt::~CImageMapPolygonMt() = default;

void CImageMapPolygonMt::OnBeginTrack()
{
    m_start = DocPoint(GetStartPoint());
    if (CTavrinView* view = GetActiveView())
        view->GetConstrainMan().SetAngleConstraint(CPoint(m_start.x + 1000, m_start.y), m_start, 0, kAngleStep);
    if (!m_points) {
        // A new polygon: the first vertex and its closing point.
        m_points = std::make_unique<CArrayPoint>();
        // With the insertion below, the first press leaves three equal points: the first vertex,
        // the one being dragged and the closing point. A drag from A to B makes A, B, A; a further
        // one to C makes A, B, C, A.
        m_points->Add(m_start);
        m_points->Add(m_start);
    }
    // The new vertex goes before the closing point.
    m_points->InsertAt(m_points->GetSize() - 1, &m_start);
}

void CImageMapPolygonMt::Track(UINT flags)
{
    if (!m_points || m_points->GetSize() < 2) return;
    CPoint current = DocPoint(GetCurrentPoint());
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ConstrainAngle(current, flags);
    // The second to last point is the vertex this press inserted; the last must keep matching the
    // first.
    m_points->SetAt(m_points->GetSize() - 2, current);
}

void CImageMapPolygonMt::OnEndTrack()
{
    if (CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CImageMapPolygonMt::Commit()
{
    // Without a document the polygon is kept for a later call. Otherwise it leaves m_points before
    // the command runs, so feedback no longer draws it and the next press starts a new one.
    if (!m_points || !GetActiveDocument()) return;
    std::unique_ptr<CArrayPoint> points = std::move(m_points);
    // Computed before the call, because the order in which arguments are evaluated is not fixed
    // and the points are moved out there.
    const CRect bounds = PointsBounds(*points);
    RunCreate(CImageMap::Polygon, bounds, std::move(points));
}

void CImageMapPolygonMt::OnDoubleClickAction(CPoint) { Commit(); }

void CImageMapPolygonMt::OnRButtonDown(UINT flags, CPoint point)
{
    CBaseMt::OnRButtonDown(flags, point);
    Commit();
}

void CImageMapPolygonMt::OnDeactivate()
{
    Commit();
    CBaseImageMapMt::OnDeactivate();
}

void CImageMapPolygonMt::DrawFeedback(CDC* dc)
{
    CBaseImageMapMt::DrawFeedback(dc);
    const CTavrinView* view = GetActiveView();
    if (!dc || !view || !m_points) return;
    std::vector<CPoint> points;
    // Converted anew on each drawing, so the outline follows the view's current scroll and zoom.
    for (int i = 0; i < m_points->GetSize(); ++i) points.push_back(view->DocToView((*m_points)[i]));
    // With one vertex placed only the first segment shows.
    if (points.size() == 3) points.pop_back();
    // In A, B, A the closing segment would retrace the first, and drawing it twice in XOR would
    // erase it. The list already ends at its first point, so no closing line is requested.
    DrawXorPolyline(dc, points, false);
}
