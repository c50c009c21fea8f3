/*
 * Runs a single drag of a guide or of the ruler origin, then gives way to the previous tool. The
 * Begin methods select the tool and start tracking; OnBeginTrack fixes the start in document
 * coordinates, and Track derives the position from it. For guides, Track also sets the target
 * list, which is null off the canvas, and that pointer steers the drawing, the status text and the
 * outcome. EndTrack turns the result into an undoable guide command or a new ruler origin, and
 * OnEndTrack clears the drag's pointers.
 */
#include "src/tools/view/RulerMt.h"

#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/view/GuideCmds.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/units/UnitFormat.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/rulers/RulerMan.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr COLORREF kGuideFeedbackColour = 0xFF0000;
constexpr COLORREF kOriginFeedbackColour = 0x808080;
// The unit selectors of a horizontal and a vertical reading.
constexpr int kHorizontalUnits = -2;
constexpr int kVerticalUnits = -3;

O2DDblSize RulerViewToDoc(const CTavrinView& view, CSize moved)
{
    O2DDblSize size{double(moved.cx), double(moved.cy)};
    view.GetViewToDocTransform().ApplyTo(size);
    return size;
}

// Draws lines, each from its first point to its second, with a zero-width pen in the mode.
void RulerLines(CDC* dc, COLORREF colour, int mode, std::initializer_list<std::pair<CPoint, CPoint>> lines)
{
    CPen pen(colour, 0);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(mode);
    for (const auto& [from, to] : lines) {
        dc->MoveTo(from.x, from.y);
        dc->LineTo(to.x, to.y);
    }
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

} // namespace

CRulerMt::CRulerMt(int commandId) : CBaseMt(commandId) {}

void CRulerMt::BeginNewGuide(bool vertical, UINT flags, CPoint point)
{
    // Set before the drag starts, because OnBeginTrack chooses the guide list by it.
    m_vertical = vertical;
    BeginDrag(kModeNewGuide, flags, point);
}

void CRulerMt::BeginOriginDrag(UINT flags, CPoint point) { BeginDrag(kModeOrigin, flags, point); }

void CRulerMt::BeginGuideMove(bool vertical, UINT flags, CPoint point)
{
    m_vertical = vertical;
    BeginDrag(kModeMoveGuide, flags, point);
}

void CRulerMt::BeginDrag(int mode, UINT flags, CPoint point)
{
    CToolManager::Instance().SelectTool(GetCommandId());
    BeginTrackingInMode(mode, flags, point);
}

void CRulerMt::OnBeginTrack()
{
    // Cleared first, so that a drag without a document or without a guide under the point ends
    // without a command.
    m_target = nullptr;
    m_hitList = nullptr;
    m_hitIndex = -1;
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    O2DDblPoint start(GetStartPoint());
    view->GetViewToDocTransform().ApplyTo(start);
    switch (GetMode()) {
    case kModeNewGuide: m_target = &document->GetGuides(m_vertical); break;
    case kModeMoveGuide:
        if (const CTavrinView::GuideHit hit = view->HitTestGuide(GetStartPoint()); hit.guides) {
            m_hitList = m_target = hit.guides;
            m_hitIndex = hit.index;
            // The guide that was hit decides the orientation, and its exact position replaces the
            // pressed coordinate. With a guide at 100 pressed at 102, a drag of 10 document pixels
            // leads to 110, not 112, so the guide does not jump.
            m_vertical = hit.guides->IsVert();
            (m_vertical ? start.x : start.y) = hit.guides->Positions()[size_t(hit.index)];
        }
        break;
    default: break;
    }
    m_start = m_position = start;
}

void CRulerMt::Track(UINT)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return;
    const CPoint current = GetCurrentPoint(), start = GetStartPoint();
    // Measured from the press each time, so snapping or rounding in one step does not carry over
    // into the next.
    const CSize moved(current.x - start.x, current.y - start.y);
    const O2DDblSize inDocument = RulerViewToDoc(*view, moved);
    if (GetMode() == kModeOrigin) {
        // The origin moves by whole document pixels: a movement of 3.4 counts as 3.
        m_position = O2DDblPoint(m_start.x + std::round(inDocument.cx), m_start.y + std::round(inDocument.cy));
        return;
    }
    if (!IsGuideMode()) return;
    m_position = O2DDblPoint(m_start.x + inDocument.cx, m_start.y + inDocument.cy);
    // Snapping comes before the canvas test, so the test judges the snapped position that the
    // command will use.
    view->GetConstrainMan().SnapPoint(m_position, true);
    CTavrinDoc* document = view->GetDocument();
    // A null target means off the canvas: a release there deletes a moved guide and drops a new
    // one. Coming back onto the canvas sets the list again.
    m_target = document && IsOnCanvas(*view) ? &document->GetGuides(m_vertical) : nullptr;
}

bool CRulerMt::IsOnCanvas(const CTavrinView& view) const
{
    const CTavrinDoc* document = view.GetDocument();
    if (!document) return false;
    const double coordinate = GuideCoordinate();
    const CSize canvas = document->GetSize();
    // On a canvas 800 wide, a vertical guide at 0 or 799.5 is on it and one at 800 is off.
    return coordinate >= 0 && coordinate < double(m_vertical ? canvas.cx : canvas.cy);
}

void CRulerMt::EndTrack(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    if (IsGuideMode()) EndGuideDrag(*view);
    if (GetMode() == kModeOrigin) EndOriginDrag(*view, flags);
}

void CRulerMt::EndGuideDrag(CTavrinView& view)
{
    CTavrinDoc* document = view.GetDocument();
    if (!document) return;
    CGuides& guides = document->GetGuides(m_vertical);
    Kernel::CPtr<CCmd> command;
    if (GetMode() == kModeNewGuide && m_target) {
        command = new AddGuideCmd(GuideCoordinate(), m_vertical);
    } else if (GetMode() == kModeMoveGuide && m_hitList) {
        // The old place is invalidated before the command runs, since afterwards the index would
        // stand for the new position or, after a deletion, for another guide or none.
        view.InvalidateGuide(guides, m_hitIndex);
        command = m_target ? Kernel::CPtr<CCmd>(new MoveGuideCmd(m_hitIndex, m_vertical, GuideCoordinate()))
                           : Kernel::CPtr<CCmd>(new DeleteGuideCmd(m_hitIndex, m_vertical));
    }
    // Empty for a new guide released off the canvas and for a move that found no guide; neither
    // leaves an undo step.
    if (!command) return;
    command->SetDocument(document);
    CmdSession(document).Execute(command);
    // After a deletion there is no new place to repaint.
    if (!m_target) return;
    // A new guide is expected at the end of the list: if there are now 3 guides, its index is 2.
    view.InvalidateGuide(guides, GetMode() == kModeNewGuide ? guides.GetCount() - 1 : m_hitIndex);
}

void CRulerMt::EndOriginDrag(CTavrinView& view, UINT flags)
{
    // A press without movement, or Shift held at the release, leaves the origin where it was.
    if (m_position == m_start || (flags & MK_SHIFT)) return;
    const CPoint origin = m_position.Round();
    view.SetRulerOrigin(origin);
    view.GetRulerMan().MoveCorner(view.DocToView(origin));
}

void CRulerMt::OnEndTrack()
{
    // These point into the document's lists and are valid just for the drag, so they are not kept
    // beyond it.
    m_target = m_hitList = nullptr;
    m_hitIndex = -1;
    CToolManager::Instance().RestorePreviousTool();
}

void CRulerMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || !IsTracking()) return;
    CRect client;
    view->GetClientRect(&client);
    O2DDblPoint at = m_position;
    view->GetDocToViewTransform().ApplyTo(at);
    const CPoint p = at.Round();
    if (IsGuideMode()) {
        // Off the canvas no line is drawn, which shows that releasing will not place a guide.
        if (!m_target) return;
        CRect extent = m_target->GetRect();
        view->GetDocToViewTransform().ApplyTo(extent);
        // The line is cut to the visible part: an extent from 50 to 650 in a client area 400 high
        // is drawn from 50 to 400.
        const CRect shown = extent & client;
        // Drawing the same line twice in this mode restores the pixels, so the feedback can be
        // erased by repeating it.
        if (m_vertical) RulerLines(dc, kGuideFeedbackColour, R2_NOTXORPEN, {{{p.x, shown.top}, {p.x, shown.bottom}}});
        else RulerLines(dc, kGuideFeedbackColour, R2_NOTXORPEN, {{{shown.left, p.y}, {shown.right, p.y}}});
    } else if (GetMode() == kModeOrigin) {
        RulerLines(dc, kOriginFeedbackColour, R2_XORPEN,
                   {{{p.x, client.top}, {p.x, client.bottom}}, {{client.left, p.y}, {client.right, p.y}}});
    }
}

bool CRulerMt::GetCursor(Qt::CursorShape& cursor)
{
    // The arrows show the direction of movement, so a vertical guide gets the horizontal ones.
    if (IsGuideMode()) cursor = m_vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    else cursor = Qt::CrossCursor;
    return true;
}

bool CRulerMt::GetStatusText(std::string& text)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return false;
    // Readings are document pixels shown in the ruler unit.
    const CTavrinDoc* document = view->GetDocument();
    const double resolution = document ? document->GetResolution() : 0.0;
    if (IsGuideMode()) {
        // Also reached by a new guide off the canvas, not just by one being moved.
        if (!m_target) {
            text = OCResString(ViewToolStrings::DeleteGuide, ViewToolStrings::Module()).str();
            return true;
        }
        O2DDblPoint reading = m_position;
        view->GetRulerOriginTransform().ApplyTo(reading);
        // A vertical guide is placed by its x, so it is read in the horizontal unit.
        const int unit = m_vertical ? kHorizontalUnits : kVerticalUnits;
        text = FormatUnits(OCResString(ViewToolStrings::GuidePosition, ViewToolStrings::Module()).str(), unit,
                           DocumentPixelsAsInternal(m_vertical ? reading.x : reading.y, unit, resolution));
        return true;
    }
    if (GetMode() == kModeOrigin) {
        // Unlike a guide's reading, this one is not passed through the ruler origin transform, so
        // it is in plain document coordinates.
        text = FormatUnits(OCResString(ViewToolStrings::RulerOrigin, ViewToolStrings::Module()).str(),
                           DocumentPointAsInternal(m_position.Round(), resolution));
        return true;
    }
    return false;
}
