/*
 * Two lassos gather points in document pixels and hand them to SelectPolygon. The freehand one
 * lives within a single drag: OnBeginTrack starts the list, Track extends it and EndTrack uses it
 * up. The polygonal one spans several clicks: OnBeginTrack sets the first vertex, OnMouseMove
 * moves the loose end and decides whether a release would close, and OnLButtonUp adds vertices
 * until Finish. A non-empty m_points marks a polygon in progress, and outline drags go to the base
 * class.
 */
#include "src/tools/select/LassoTools.h"

#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kIdsFreehandLassoSection = 16220;
constexpr UINT kIdsPolygonalLassoSection = 16312;
constexpr int kLassoModifyControls[] = {0, int(ID_MODIFY_SELECTION)};

// The points are converted at each drawing, so the line follows the view's current transform;
// without an active view the result is empty.
std::vector<CPoint> LassoViewPoints(const std::vector<CPoint>& points)
{
    std::vector<CPoint> view;
    if (const CTavrinView* active = GetActiveView())
        for (CPoint point : points) view.push_back(active->DocToView(point));
    return view;
}

} // namespace

// --- Freehand ---

CFreehandLassoMt::CFreehandLassoMt(int commandId) : CStoredLassoMt(commandId, kIdsFreehandLassoSection) {}

CFreehandLassoMt::CFreehandLassoMt() : CStoredLassoMt(0, 0) {}

std::unique_ptr<CToolPreset> CFreehandLassoMt::CreatePreset() const { return MakeLassoPreset<CFreehandLassoToolPreset>(); }

void CFreehandLassoMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another class is ignored.
    if (const auto* lasso = dynamic_cast<const CFreehandLassoToolPreset*>(&preset)) TakeLassoPreset(*lasso);
}

void CFreehandLassoMt::DrawFeedback(CDC* dc)
{
    if (GetMode() == kModeShape) DrawXorPolyline(dc, LassoViewPoints(m_points), false);
}

bool CFreehandLassoMt::GetCursor(Qt::CursorShape& cursor) { return LassoCursor(cursor); }

void CFreehandLassoMt::FillContextToolbar()
{
    CLassoMt::FillContextToolbar();
    AddBarControls(*this, kLassoModifyControls);
}

void CFreehandLassoMt::OnBeginTrack()
{
    if (GetMode() != kModeShape) return CLassoMt::OnBeginTrack();
    m_points.clear();
    CPoint point = ToDocPixel(GetStartPoint());
    ClampToImage(point);
    m_points.push_back(point);
}

void CFreehandLassoMt::Track(UINT flags)
{
    if (GetMode() != kModeShape) return CLassoMt::Track(flags);
    RefreshCursorAndPrompt();
    CPoint point = ToDocPixel(GetCurrentPoint());
    ClampToImage(point);
    // Several mouse moves can fall in one document pixel, so a repeat of the last point is
    // dropped; a path that returns to an older point keeps it.
    if (m_points.empty() || m_points.back() != point) m_points.push_back(point);
}

void CFreehandLassoMt::EndTrack(UINT flags)
{
    if (GetMode() != kModeShape) return CLassoMt::EndTrack(flags);
    const std::vector<CPoint> points = std::move(m_points);
    // A moved-from vector has no specified content, so it is cleared explicitly; the list is then
    // empty while the selection command runs.
    m_points.clear();
    SelectPolygon(points);
}

void CFreehandLassoMt::OnEndTrack()
{
    m_points.clear();
    if (GetMode() != kModeShape) CLassoMt::OnEndTrack();
}

// --- Polygonal ---

CPolygonalLassoMt::CPolygonalLassoMt(int commandId) : CStoredLassoMt(commandId, kIdsPolygonalLassoSection) {}

CPolygonalLassoMt::CPolygonalLassoMt() : CStoredLassoMt(0, 0) {}

std::unique_ptr<CToolPreset> CPolygonalLassoMt::CreatePreset() const { return MakeLassoPreset<CPolygonalLassoToolPreset>(); }

void CPolygonalLassoMt::ApplyPreset(const CToolPreset& preset)
{
    if (const auto* lasso = dynamic_cast<const CPolygonalLassoToolPreset*>(&preset)) TakeLassoPreset(*lasso);
}

CPoint CPolygonalLassoMt::SnappedDocPoint(CPoint viewPoint) const
{
    CPoint point = ToDocPixel(viewPoint);
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().SnapPoint(point, false);
    return point;
}

void CPolygonalLassoMt::DrawFeedback(CDC* dc)
{
    if (m_points.empty()) return;
    std::vector<CPoint> points = m_points;
    // Right after a click the loose end equals the last vertex, and adding it would give a segment
    // of no length.
    if (m_rubberEnd != m_points.back()) points.push_back(m_rubberEnd);
    DrawXorPolyline(dc, LassoViewPoints(points), false);
}

bool CPolygonalLassoMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeClose) {
        cursor = Qt::PointingHandCursor;
        return true;
    }
    // Tested before LassoCursor, which would swap the arrows for a combine cursor if Shift or Alt
    // were pressed during the drag.
    if (GetMode() == kModeDragOutline) {
        cursor = Qt::SizeAllCursor;
        return true;
    }
    return LassoCursor(cursor);
}

void CPolygonalLassoMt::FillContextToolbar()
{
    CLassoMt::FillContextToolbar();
    AddBarControls(*this, kLassoModifyControls);
}

void CPolygonalLassoMt::OnBeginTrack()
{
    if (GetMode() == kModeDragOutline) return CLassoMt::OnBeginTrack();
    // A further press within an open polygon keeps the vertices; the new one is added at the
    // release.
    if (!m_points.empty()) return;
    m_rubberEnd = SnappedDocPoint(GetStartPoint());
    m_points.push_back(m_rubberEnd);
}

void CPolygonalLassoMt::OnMouseMove(UINT flags, CPoint point)
{
    const CTavrinView* view = GetActiveView();
    if (!IsTracking() || m_points.empty() || GetMode() == kModeDragOutline || !view) return CLassoMt::OnMouseMove(flags, point);
    // The feedback is hidden before the loose end changes and shown afterwards, because an XOR
    // line is erased by drawing exactly the same line again.
    HideFeedback(0);
    m_rubberEnd = SnappedDocPoint(point);
    const CPoint first = view->DocToView(m_points.front());
    const CPoint end = view->DocToView(m_rubberEnd);
    // Measured in view pixels, so the reach on screen is the same at any zoom. With the first
    // vertex at (100, 100), (103, 97) closes and (104, 100) does not.
    const bool close = std::abs(end.x - first.x) <= kCloseDistance && std::abs(end.y - first.y) <= kCloseDistance;
    const int mode = close ? kModeClose : kModeNone;
    const bool changed = mode != GetMode();
    // From the first move on, an open polygon is in kModeNone or kModeClose and no longer in
    // kModeShape, which is why the other methods test m_points instead.
    SetMode(mode);
    ShowFeedback(0);
    if (changed) RefreshCursorAndPrompt();
    else RefreshPrompt();
}

void CPolygonalLassoMt::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_points.empty() || GetMode() == kModeDragOutline) return CLassoMt::OnLButtonUp(flags, point);
    const CPoint vertex = SnappedDocPoint(point);
    // The release of the first click usually lands on the vertex its press has just set, so it
    // adds nothing.
    if (vertex == m_points.back()) return;
    HideFeedback(0);
    m_points.push_back(vertex);
    m_rubberEnd = vertex;
    ShowFeedback(0);
    // The count includes the vertex just added, so two vertices and the closing release are
    // enough. The mode is the one left by the last mouse move.
    if (GetMode() == kModeClose && m_points.size() > 2) {
        Finish();
        // While a polygon is open its releases are kept from the base class; this one is passed on
        // once the points are used up.
        CLassoMt::OnLButtonUp(flags, point);
    }
}

void CPolygonalLassoMt::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_points.empty()) return CLassoMt::OnLButtonDblClk(flags, point);
    Finish();
}

void CPolygonalLassoMt::Finish()
{
    if (m_points.size() < 3) return;
    HideFeedback(0);
    const std::vector<CPoint> points = std::move(m_points);
    // Emptied before the feedback is shown again and before the command runs, so neither draws the
    // finished polygon.
    m_points.clear();
    ShowFeedback(0);
    SelectPolygon(points);
}

void CPolygonalLassoMt::OnEndTrack()
{
    // After Finish there is nothing left to erase; points still here belong to an unfinished
    // polygon, which is dropped without selecting.
    if (!m_points.empty()) {
        HideFeedback(0);
        m_points.clear();
        ShowFeedback(0);
    }
    if (GetMode() == kModeDragOutline) CLassoMt::OnEndTrack();
}
