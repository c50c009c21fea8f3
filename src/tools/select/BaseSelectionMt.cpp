/*
 * Turns mouse input over the active view into either a shape drag, whose drawing is left to
 * subclasses, or a move of the selection's outline. A press settles the mode for the drag, and the
 * tracking steps here do nothing unless it is kModeDragOutline. OnBeginTrack stores the outline's
 * corner and the press point in document pixels, and Track derives each position from those two
 * while moving the live region without recording. EndTrack then turns the net move into one
 * recorded command, and a cancel returns the outline to the stored corner.
 */
#include "src/tools/select/BaseSelectionMt.h"

#include "platform/ui/core/VirtualKeys.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/undo/core/Cmd.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitFormat.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewDragOut.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/MoveSelectionCmd.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolView.h"

#include <cmath>

namespace {

// An empty region counts as no selection, so callers need a single null test for no document, no
// region and nothing selected.
const CRegion* SelBaseSelection()
{
    const CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    return selection && !selection->IsEmpty() ? selection : nullptr;
}

} // namespace

int CBaseSelectionMt::GetCombineMode() const
{
    const UINT keys = CToolManager::Instance().GetKeyState();
    const bool shift = (keys & CToolManager::kShift) != 0;
    const bool alt = (keys & CToolManager::kAlt) != 0;
    // Both keys are tested first, since either single test below would otherwise win.
    if (shift && alt) return kIntersect;
    if (shift) return kAdd;
    if (alt) return kSubtract;
    return m_combineMode;
}

CPoint ViewToDocPixel(CPoint viewPoint)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return viewPoint;
    O2DDblPoint point{double(viewPoint.x), double(viewPoint.y)};
    view->GetViewToDocTransform().ApplyTo(point);
    // Floor rather than a plain cast, which rounds towards zero: -0.5 must become -1, outside the
    // canvas, and not pixel 0.
    return CPoint(LONG(std::floor(point.x)), LONG(std::floor(point.y)));
}

bool CBaseSelectionMt::IsOverSelection(CPoint viewPoint)
{
    const CRegion* selection = SelBaseSelection();
    return selection && selection->PtInRegion(ToDocPixel(viewPoint));
}

std::string CBaseSelectionMt::FormatRectPrompt(CRect rect)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return FormatUnits("%r", rect);
    O2DDblPoint topLeft{double(rect.left), double(rect.top)};
    view->GetRulerOriginTransform().ApplyTo(topLeft);
    // Shifts the rectangle without changing its size: a corner at (30, 20) that the ruler
    // transform takes to (20, 10) gives an offset of (-10, -10).
    rect.OffsetRect(LONG(std::lround(topLeft.x)) - rect.left, LONG(std::lround(topLeft.y)) - rect.top);
    const CTavrinDoc* document = view->GetDocument();
    return FormatUnits("%r", DocumentRectAsInternal(rect, document ? document->GetResolution() : 0.0));
}

Qt::CursorShape CBaseSelectionMt::CombineCursor(Qt::CursorShape plain) const
{
    switch (GetCombineMode()) {
    case kAdd: return Qt::DragCopyCursor;
    case kSubtract: return Qt::ForbiddenCursor;
    case kIntersect: return Qt::DragLinkCursor;
    default: return plain;
    }
}

bool CBaseSelectionMt::GetStatusText(std::string& text)
{
    const CRegion* selection = SelBaseSelection();
    if (GetMode() != kModeDragOutline || !selection) return false;
    text = FormatRectPrompt(selection->GetBounds());
    return true;
}

std::optional<std::string> CBaseSelectionMt::GetContextMenu() const
{
    if (SelBaseSelection()) return std::string("LassoTool");
    return std::nullopt;
}

void CBaseSelectionMt::OnHover(UINT flags, CPoint point)
{
    SetMode(IsOverSelection(point) ? kModeOverSelection : kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CBaseSelectionMt::BeginTracking(UINT flags, CPoint point)
{
    // GetCombineMode covers the bar's mode as well as the keys, so a press inside the selection
    // starts a new shape when either asks to combine. The choice is made once, at the press; Shift
    // pressed later in an outline drag reaches Track as a snapping flag instead.
    const bool drag = IsOverSelection(point) && GetCombineMode() == kNew;
    BeginTrackingInMode(drag ? kModeDragOutline : kModeShape, flags, point);
}

void CBaseSelectionMt::OnBeginTrack()
{
    const CRegion* selection = SelBaseSelection();
    if (GetMode() != kModeDragOutline || !selection) return;
    // Stopped for the length of the drag; OnEndTrack starts it again.
    if (IToolView* view = GetActiveToolView()) view->StopSelectionTimer();
    m_dragOrigin = selection->GetTopLeft();
    m_dragStart = ToDocPixel(GetStartPoint());
}

void CBaseSelectionMt::Track(UINT flags)
{
    const CRegion* selection = SelBaseSelection();
    CTavrinView* view = GetActiveView();
    if (GetMode() != kModeDragOutline || !selection || !view) return;
    if (IsOutsideView(*view, GetCurrentPoint())) return DragOutlineOut(*view);
    const CPoint current = ToDocPixel(GetCurrentPoint());
    CRect moved = selection->GetBounds();
    // Earlier moves have already shifted the live region, so its bounds go back to the drag's
    // origin before the full pointer distance is applied. With the origin at x 20 and the press at
    // 30, pointer positions 35 and 40 give 25 and then 30 before snapping; adding to the moved
    // bounds would give 35.
    moved.OffsetRect(m_dragOrigin.x - moved.left, m_dragOrigin.y - moved.top);
    view->GetConstrainMan().SnapMovedRect(moved, CSize(current.x - m_dragStart.x, current.y - m_dragStart.y),
                                          (flags & CConstrainMan::kShift) != 0);
    if (moved.TopLeft() != selection->GetTopLeft()) MoveOutlineTo(moved.TopLeft(), false);
}

void CBaseSelectionMt::EndTrack(UINT)
{
    CTavrinDoc* document = GetActiveDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (GetMode() != kModeDragOutline || !selection || selection->IsEmpty()) return;
    const CPoint target = selection->GetTopLeft();
    // A click, or a drag that comes back to its origin, adds no undo step.
    if (target == m_dragOrigin) return;
    // The region already stands at the target after the unrecorded moves. It goes back first so
    // that the recorded command makes the whole move from where the drag began.
    selection->MoveTo(m_dragOrigin);
    MoveOutlineTo(target, true);
}

void CBaseSelectionMt::DragOutlineOut(CTavrinView& view)
{
    // The outline goes back to where the drag found it; the drop gives a copy of it to
    // another document, and this drag ends without a step.
    MoveOutlineTo(m_dragOrigin, false);
    RunViewDragOut(view, MarqueeDragData(*view.GetDocument()));
    CancelTracking();
}

void CBaseSelectionMt::OnCancelTrack()
{
    // The moves made so far were not recorded, so taking them back is one more unrecorded move and
    // leaves the undo stack alone.
    if (GetMode() == kModeDragOutline) MoveOutlineTo(m_dragOrigin, false);
}

void CBaseSelectionMt::OnEndTrack()
{
    if (GetMode() != kModeDragOutline) return;
    if (IToolView* view = GetActiveToolView()) view->StartSelectionTimer();
}

void CBaseSelectionMt::MoveOutlineTo(CPoint topLeft, bool record) const
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    Kernel::CPtr<CCmd> move(new CMoveSelectionCmd(topLeft, record));
    if (record) return void(RunSelectionToolCommand(std::move(move)));
    // An unrecorded move is run by hand, so it has to be given its document before Do.
    move->SetDocument(document);
    move->Do();
}

bool CBaseSelectionMt::OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
{
    if (key == UINT(VK_SHIFT) || key == UINT(VK_MENU)) {
        RefreshCursorAndPrompt();
        return true;
    }
    return CBaseMt::OnModifierKey(down, key, repeat, keyFlags);
}
