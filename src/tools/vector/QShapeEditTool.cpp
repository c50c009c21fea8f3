/*
 * Shows each parameter of the active quick shape as a handle on a track beside the shape and turns
 * drags of the handle into parameter values. Tracks and handles are worked out from the item and
 * the view whenever they are needed, so drawing, hit testing and dragging agree without stored
 * positions. OnBeginTrack keeps a copy of the whole path, Track changes the live shape, and the
 * copy then serves either EndTrack for the undoable commit or CancelTracking for the way back. The
 * mode set while hovering or pressing decides which of these steps act.
 */
#include "src/tools/vector/QShapeEditTool.h"

#include "platform/ui/view/DC.h"
#include "platform/win/MulDiv.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/tools/vector/PathEditCommit.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cstdlib>

namespace {
constexpr COLORREF kHandleColour = 0x808080;
constexpr int kHandleDrawSize = 7;

CTavrinDoc* ActiveDocument()
{
    CTavrinView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// Subtracting half the size first and then adding the full size keeps the exact width for odd
// sizes: size 9 around 100 runs from 96 to 105, and as PtInRect leaves out the right edge, 96 to
// 104 are hit.
CRect CentredBox(CPoint centre, int size)
{
    return CRect(centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size);
}
} // namespace

CQShapeEditTool::CQShapeEditTool(int commandId) : CNodeMt(commandId) {}

CQShapeEditTool::~CQShapeEditTool() = default;

// Null also stands for an active item that is no quick shape or has no shape yet, so a caller with
// a result may use GetShape without another check.
CQuickShapeItem* CQShapeEditTool::ActiveItem() const
{
    const CTavrinDoc* document = ActiveDocument();
    auto* item = document ? dynamic_cast<CQuickShapeItem*>(document->GetActivePathItem()) : nullptr;
    return item && item->GetShape() ? item : nullptr;
}

CRect CQShapeEditTool::ItemViewRect() const
{
    const CTavrinView* view = GetActiveView();
    const CQuickShapeItem* item = ActiveItem();
    if (!view || !item) return CRect();
    // The result is an upright rectangle, so the tracks run straight across or down even when the
    // item is rotated.
    return view->GetObjectToViewTransform(item).ApplyToMaxRect(item->GetLocalRect());
}

// Needs an active quick shape and a valid parameter index; callers check both first. GetTrackEnd
// must choose the same edge for the same parameter, or the track would run across the shape.
CPoint CQShapeEditTool::GetTrackStart(int parameter) const
{
    const CRect r = ItemViewRect();
    switch (ActiveItem()->GetShape()->GetParam(parameter).GetEdge()) {
    case O2DQuickShapeEdge::Top: return CPoint(r.left, r.top - kTrackOffset);
    case O2DQuickShapeEdge::Right: return CPoint(r.right + kTrackOffset, r.top);
    case O2DQuickShapeEdge::Bottom: return CPoint(r.left, r.bottom + kTrackOffset);
    default: return CPoint(r.left - kTrackOffset, r.top);
    }
}

CPoint CQShapeEditTool::GetTrackEnd(int parameter) const
{
    const CRect r = ItemViewRect();
    switch (ActiveItem()->GetShape()->GetParam(parameter).GetEdge()) {
    case O2DQuickShapeEdge::Top: return CPoint(r.right, r.top - kTrackOffset);
    case O2DQuickShapeEdge::Right: return CPoint(r.right + kTrackOffset, r.bottom);
    case O2DQuickShapeEdge::Bottom: return CPoint(r.right, r.bottom + kTrackOffset);
    default: return CPoint(r.left - kTrackOffset, r.bottom);
    }
}

CPoint CQShapeEditTool::GetHandlePoint(int parameter, CPoint a, CPoint b) const
{
    const O2DQuickShapeParam& p = ActiveItem()->GetShape()->GetParam(parameter);
    const LONG range = p.GetMax() - p.GetMin(), offset = p.GetValue() - p.GetMin();
    // The handle divides the track as the value divides its range: with a range of 0 to 100, a
    // value of 25 and a track from x 10 to x 210, it lies at 10 + 200 * 25 / 100 = 60.
    return CPoint(a.x + MulDiv(b.x - a.x, offset, range), a.y + MulDiv(b.y - a.y, offset, range));
}

int CQShapeEditTool::HitTestHandle(CPoint point) const
{
    const CQuickShapeItem* item = ActiveItem();
    if (!item) return -1;
    // Every parameter has its own handle, however many the shape has.
    for (int i = 0; i < item->GetShape()->GetParamCount(); ++i)
        if (CentredBox(GetHandlePoint(i, GetTrackStart(i), GetTrackEnd(i)), kHandleHitSize).PtInRect(point)) return i;
    return -1;
}

bool CQShapeEditTool::SetParameter(int parameter, int value)
{
    CQuickShapeItem* item = ActiveItem();
    if (!item || parameter < 0 || parameter >= item->GetShape()->GetParamCount()) return false;
    // The parameter is changed in a copy and handed back through SetParam, then the document is
    // told.
    O2DQuickShapeParam p = item->GetShape()->GetParam(parameter);
    value = value < p.GetMin() ? p.GetMin() : std::min(value, p.GetMax());
    // An equal value, also one that only became equal by the limits, sends no notification and
    // returns false, so Track does not count it as a change.
    if (value == p.GetValue()) return false;
    p.SetValue(value);
    item->GetShape()->SetParam(parameter, p);
    ActiveDocument()->NotifyActivePathChanged();
    return true;
}

bool CQShapeEditTool::DragParameter(int parameter, CPoint a, CPoint p, CPoint b)
{
    const CQuickShapeItem* item = ActiveItem();
    if (!item || parameter < 0 || parameter >= item->GetShape()->GetParamCount()) return false;
    const O2DQuickShapeParam& q = item->GetShape()->GetParam(parameter);
    const LONG range = q.GetMax() - q.GetMin();
    // The longer direction is used because the tracks are straight and their ends share the other
    // coordinate, which would give a division by zero.
    const bool vertical = std::abs(a.y - b.y) >= std::abs(a.x - b.x);
    // This is the reverse of GetHandlePoint: on a track from x 10 to x 210 with a range of 0 to
    // 100, x 60 gives 50 * 100 / 200 = 25. A point past the end, such as x 250, gives 120, which
    // SetParameter limits to 100.
    const LONG value = vertical ? q.GetMin() + MulDiv(p.y - a.y, range, b.y - a.y)
                                : q.GetMin() + MulDiv(p.x - a.x, range, b.x - a.x);
    return SetParameter(parameter, value);
}

void CQShapeEditTool::OnHover(UINT flags, CPoint point)
{
    const CTavrinDoc* document = ActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (layer && !layer->IsVisible()) {
        // BeginTracking refuses to start in this mode, so a hidden layer can be neither edited nor
        // searched for items.
        SetMode(kModeCannotAct);
        return;
    }
    m_hovered = HitTestHandle(point);
    if (m_hovered < 0) return CNodeMt::OnHover(flags, point);
    // CNodeMt's own hover handling is passed over here, so that a handle takes precedence over an
    // item beneath it.
    CBaseMt::OnHover(flags, point);
    SetMode(kModeOverHandle);
}

void CQShapeEditTool::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    // The handle is looked up again at the press point, since the drag works on m_hovered from
    // here on.
    m_hovered = HitTestHandle(point);
    if (m_hovered < 0) return SelectItemAt(point);
    SetMode(kModeOverHandle);
    BeginTrackingInMode(kModeDragging, flags, point);
}

void CQShapeEditTool::OnBeginTrack()
{
    m_changed = false;
    m_before.reset();
    if (GetMode() != kModeDragging || !ActiveItem()) return;
    // The handle's centre at the press is kept so that the handle does not jump to the pointer.
    m_handleStart = GetHandlePoint(m_hovered, GetTrackStart(m_hovered), GetTrackEnd(m_hovered));
    if (const CPath* path = ActiveDocument()->GetActivePath()) m_before = std::make_unique<CPath>(*path);
}

void CQShapeEditTool::Track(UINT)
{
    if (GetMode() != kModeDragging || !ActiveItem() || GetCurrentPoint() == GetStartPoint()) return;
    // Only the pointer's movement is added: a handle centred at 60, pressed at 63 and pulled to
    // 83, goes to 80.
    const CPoint p = m_handleStart + (GetCurrentPoint() - GetStartPoint());
    if (DragParameter(m_hovered, GetTrackStart(m_hovered), p, GetTrackEnd(m_hovered))) m_changed = true;
    if (m_changed)
        if (CTavrinView* view = GetActiveView()) view->InvalidateDocument();
}

void CQShapeEditTool::EndTrack(UINT flags)
{
    if (GetMode() != kModeDragging) return;
    // The release point is applied before the commit, so the command holds the final value.
    Track(flags);
    CTavrinDoc* document = ActiveDocument();
    CPath* path = document ? document->GetActivePath() : nullptr;
    if (!path || !m_before) return;
    CommitPathEdit(*document, *m_before);
    SetMode(kModeOverHandle);
}

void CQShapeEditTool::CancelTracking()
{
    // Read before AbortTracking, which ends the state that these calls report.
    const bool dragging = IsTracking() && GetMode() == kModeDragging;
    HideFeedback(0);
    if (IsTracking()) AbortTracking();
    // The shape goes back to where the drag began.
    CTavrinDoc* document = ActiveDocument();
    CPath* path = document ? document->GetActivePath() : nullptr;
    if (dragging && path && m_before && m_changed) {
        // The index is read before CopyFrom replaces the path's contents, and the active item is
        // then set from the restored path.
        const int item = document->GetActivePathItemIndex();
        path->CopyFrom(*m_before);
        document->NotifyActivePathChanged();
        document->SetActivePathItem(path->GetItem(item));
        if (CTavrinView* view = GetActiveView()) view->InvalidateDocument();
    }
    ShowFeedback(0);
}

bool CQShapeEditTool::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeOverHandle:
    case kModeDragging: cursor = Qt::CrossCursor; break;
    case kModeOverItem: cursor = Qt::SizeAllCursor; break;
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; break;
    default: cursor = Qt::ArrowCursor; break;
    }
    return true;
}

void CQShapeEditTool::DrawFeedback(CDC* dc)
{
    const CQuickShapeItem* item = ActiveItem();
    if (!dc || !GetActiveView()) return;
    if (!item) return DrawTrackRect(dc);
    CPen pen(kHandleColour, 1);
    CPen* oldPen = dc->SelectObject(&pen);
    // With XOR a second identical drawing removes the first, which is how the feedback is hidden
    // again.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    for (int i = 0; i < item->GetShape()->GetParamCount(); ++i) {
        const CPoint a = GetTrackStart(i), b = GetTrackEnd(i);
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
        const CRect box = CentredBox(GetHandlePoint(i, a, b), kHandleDrawSize);
        dc->MoveTo(box.left, box.top);
        for (const CPoint corner : {CPoint(box.right, box.top), box.BottomRight(), CPoint(box.left, box.bottom), box.TopLeft()})
            dc->LineTo(corner.x, corner.y);
    }
    dc->SetROP2(oldMode);
    // The old pen goes back before the local pen is destroyed, as a pen must not be deleted while
    // selected.
    dc->SelectObject(oldPen);
}
