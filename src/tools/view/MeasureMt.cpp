/*
 * Lets the user draw a measuring line, grab it again and read its origin, length and angle.
 * Hovering sets the mode by hit-testing the view's line, a press turns that hover mode into a drag
 * mode, and the drag edits the tool's own copies of the ends. Only the end of the drag writes them
 * back to the view, so drawing and the status text read the copies while tracking and the view's
 * line otherwise. Points are kept in document coordinates and converted to view coordinates just
 * for drawing.
 */
#include "src/tools/view/MeasureMt.h"

#include "platform/geom2d/O2DGeometry.h"
#include "platform/geom2d/O2DStraightLine.h"
#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitTable.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <cmath>
#include <numbers>

namespace {

// This and the end squares are measured in document pixels, because HitTest converts the point
// before comparing.
constexpr double kGrabTolerance = 4.0;
constexpr LONG kEndSquare = 4;
constexpr int kFullTurn = 36000;
constexpr UINT kAngleUnit = 8;
constexpr int kNoOptionsLabel = 1138;
constexpr COLORREF kLineColour = 0x808080;
constexpr int kCrossHalf = 4;

O2DDblPoint Dbl(CPoint p) { return O2DDblPoint(double(p.x), double(p.y)); }

bool NearPoint(CPoint p, CPoint centre)
{
    return std::abs(p.x - centre.x) <= kEndSquare && std::abs(p.y - centre.y) <= kEndSquare;
}

// Direction of the line in hundredths of a degree, clockwise with y down, 0 to 35999.
int Direction(CPoint start, CPoint end)
{
    const double degrees = O2DStraightLine(Dbl(start), Dbl(end)).GetAngle() * 180.0 / std::numbers::pi;
    // The modulo catches rounding up to a full turn: 359.996° gives 36000, which becomes 0.
    return int(std::lround(degrees * 100.0)) % kFullTurn;
}

void DrawLine(CDC* dc, CPoint a, CPoint b)
{
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

} // namespace

int CMeasureMt::ShownAngle(CPoint start, CPoint end)
{
    // A line without length has no direction, so it is answered before one is computed.
    if (start == end) return 0;
    // Subtracting from a full turn reverses the sense of rotation. A line from (0, 0) to (10, -10)
    // rises to the right: its direction is 31500 and 4500 is shown. The outer modulo turns 36000
    // back into 0 for a horizontal line.
    return (kFullTurn - Direction(start, end)) % kFullTurn;
}

int CMeasureMt::HitTest(CPoint viewPoint) const
{
    const CTavrinView* view = GetActiveView();
    // Equal ends stand for no line, so there is nothing to grab.
    if (!view || view->m_measureStart == view->m_measureEnd) return kModeNone;
    const CPoint p = view->ViewToDoc(viewPoint);
    if (!O2DStraightLine(Dbl(view->m_measureStart), Dbl(view->m_measureEnd)).IsPointOnLine(Dbl(p), kGrabTolerance))
        return kModeNone;
    // The ends are tested before falling back to the whole line, or they could never be grabbed.
    // On a very short line, where both squares overlap, the start wins.
    if (NearPoint(p, view->m_measureStart)) return kModeOverStart;
    if (NearPoint(p, view->m_measureEnd)) return kModeOverEnd;
    return kModeOverLine;
}

void CMeasureMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    SetMode(HitTest(point));
}

void CMeasureMt::BeginTracking(UINT flags, CPoint point)
{
    // The mode left by the last hover decides what the press grabs; there is no new hit test here.
    switch (GetMode()) {
    case kModeNone: return BeginTrackingInMode(kModeNewLine, flags, point);
    case kModeOverLine: return BeginTrackingInMode(kModeMoveLine, flags, point);
    case kModeOverStart: return BeginTrackingInMode(kModeMoveStart, flags, point);
    case kModeOverEnd: return BeginTrackingInMode(kModeMoveEnd, flags, point);
    default: return;
    }
}

void CMeasureMt::OnBeginTrack()
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_lastPoint = view->ViewToDoc(GetStartPoint());
    if (GetMode() == kModeNewLine) {
        // A new line starts with both ends at the press, and Track then moves only the end.
        m_start = m_end = m_lastPoint;
    } else {
        m_start = view->m_measureStart;
        m_end = view->m_measureEnd;
    }
}

void CMeasureMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    CPoint p = view->ViewToDoc(GetCurrentPoint());
    // The step since the last call, not since the press, because the ends are offset cumulatively
    // below.
    const CSize moved(p.x - m_lastPoint.x, p.y - m_lastPoint.y);
    switch (GetMode()) {
    case kModeNewLine:
        if ((flags & MK_SHIFT) && p != m_start) {
            // The nearest multiple of 45° from the horizontal, at the same length.
            const double length = O2DGeometry::CalcDist(Dbl(m_start), Dbl(p));
            const double step = kAngleStep / 100.0 * std::numbers::pi / 180.0;
            // The step is 45° in radians. Dragging from (0, 0) to (100, 90) gives about 42° and a
            // length of 134.5, so the end goes to (95, 95).
            const double angle = std::round(O2DStraightLine(Dbl(m_start), Dbl(p)).GetAngle() / step) * step;
            p = CPoint(m_start.x + LONG(std::lround(length * std::cos(angle))),
                       m_start.y + LONG(std::lround(length * std::sin(angle))));
        }
        m_end = p;
        break;
    case kModeMoveLine:
        // Both ends take the same offset, which keeps the length and angle unchanged.
        m_start.Offset(moved);
        m_end.Offset(moved);
        break;
    case kModeMoveStart: m_start.Offset(moved); break;
    case kModeMoveEnd: m_end.Offset(moved); break;
    default: break;
    }
    // In the moving modes this is the raw pointer position. A constrained point can be stored only
    // for a new line, which does not use the step.
    m_lastPoint = p;
}

void CMeasureMt::EndTrack(UINT)
{
    if (CTavrinView* view = GetActiveView()) {
        view->m_measureStart = m_start;
        view->m_measureEnd = m_end;
    }
}

void CMeasureMt::CancelTracking()
{
    // The line is drawn with XOR, so it has to be taken off the screen while the ends it was drawn
    // with still hold.
    HideFeedback(0);
    // Kept in a variable because the base call below may end the tracking, and the test after it
    // needs the state from before.
    const bool tracking = IsTracking();
    if (tracking || IsNudging()) CBaseMt::CancelTracking();
    // A drag has not yet touched the view's line, so leaving it alone is enough to keep the
    // previous one.
    if (!tracking)
        if (CTavrinView* view = GetActiveView()) view->m_measureStart = view->m_measureEnd = CPoint();
    ClearLine();
    RefreshPrompt();
    ShowFeedback(0);
}

void CMeasureMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc) return;
    const CPoint start = view->DocToView(IsTracking() ? m_start : view->m_measureStart);
    const CPoint end = view->DocToView(IsTracking() ? m_end : view->m_measureEnd);
    CPen pen(kLineColour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    DrawLine(dc, start, end);
    // Each end gets a cross reaching 4 view pixels each way, whatever the zoom.
    for (const CPoint p : {start, end}) {
        DrawLine(dc, CPoint(p.x - kCrossHalf, p.y), CPoint(p.x + kCrossHalf, p.y));
        DrawLine(dc, CPoint(p.x, p.y + kCrossHalf), CPoint(p.x, p.y - kCrossHalf));
    }
    dc->SetROP2(oldMode);
    // The local pen must be out of the context before it is destroyed on return.
    dc->SelectObject(oldPen);
}

bool CMeasureMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeNone: cursor = Qt::CrossCursor; return true;
    case kModeOverLine:
    case kModeOverStart:
    case kModeOverEnd: cursor = Qt::SizeAllCursor; return true;
    default: return false;
    }
}

bool CMeasureMt::GetStatusText(std::string& text)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return false;
    const CPoint start = IsTracking() ? m_start : view->m_measureStart;
    const CPoint end = IsTracking() ? m_end : view->m_measureEnd;
    // The origin reads from the rulers' origin; it and the length (whole document pixels) read
    // in the ruler unit.
    O2DDblPoint origin = Dbl(start);
    view->GetRulerOriginTransform().ApplyTo(origin);
    const CTavrinDoc* document = view->GetDocument();
    const double resolution = document ? document->GetResolution() : 0.0;
    // Rounded before the unit conversion: ends 10 pixels apart both ways are 14.14 apart and read
    // as 14.
    const double length = std::round(O2DGeometry::CalcDist(Dbl(start), Dbl(end)));
    text = ViewToolStrings::Prompt(ViewToolStrings::MeasureTool) + " " +
           FormatUnits(OCResString(ViewToolStrings::MeasureReadout, ViewToolStrings::Module()).str(),
                       DocumentPointAsInternal(CPoint(LONG(std::lround(origin.x)), LONG(std::lround(origin.y))), resolution),
                       int(std::lround(DocumentPixelsAsInternal(length, kCurrentUnit, resolution))), int(kAngleUnit),
                       ShownAngle(start, end));
    return true;
}

void CMeasureMt::FillContextToolbar() { AddContextControl(kNoOptionsLabel); }

void CMeasureCt::OnUpdate(IDocumentView*, LPARAM lHint, CObject*)
{
    // Other hints leave the copies alone. ClearLine resets just the tool's copies; the view's own
    // line is not changed here.
    if (lHint != 0 && lHint != 1 && lHint != 4) return;
    if (auto* tool = dynamic_cast<CMeasureMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MEASURE))))
        tool->ClearLine();
}
