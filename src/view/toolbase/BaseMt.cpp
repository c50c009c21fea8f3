/*
 * Runs the life of a mouse tool: input becomes hover, a press-or-drag wait, or a tracked drag
 * whose steps go to virtual hooks. A drag runs StartTracking, DragTo and then EndTracking or
 * AbortTracking, with mode, start point and current point as the shared state. Drawing feedback
 * depends on that state, so changes to it are bracketed by HideFeedback and ShowFeedback, which
 * must stay balanced on every path. The same base turns arrow keys into selection moves with one
 * undo step, applies the canvas policy to the active layer, and fills and empties the context
 * toolbar.
 */
#include "src/view/toolbase/BaseMt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/geom2d/O2DOutline.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/region/Region.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/scroll/ScrollBarCodes.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/MoveSelectionCmd.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolPreset.h"
#include "src/view/toolbase/ToolView.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {

// The hints after which a tool that wants a full-canvas layer grows the edit target.
constexpr LPARAM kCanvasPolicyHints[] = {0, 1, 4, 9, 15, 17, 23};
// The grey of the rubber band.
constexpr COLORREF kTrackRectColour = 0x808080;
constexpr int kShiftNudge = 10;
// The caption labels of the option bars: a label needs no tooltip of its own.
constexpr int kCaptionLabels[] = {867,  886,  987,  988,  1054, 1128, 1131, 1138, 1139, 1162, 1201, 1433, 1435, 1438,
                                  1441, 1448, 1450, 1451, 1462, 1463, 1466, 1467, 1470, 1474, 4212, 4214, 4219, 5125};

CBaseScrollView* ToolScrollView()
{
    IToolView* view = GetActiveToolView();
    return view ? &view->GetScrollView() : nullptr;
}

// Does nothing when there is no active tool view, as does KillViewTimer.
void SetViewTimer(UINT_PTR id, UINT ms)
{
    if (CBaseScrollView* view = ToolScrollView()) view->SetTimer(id, ms);
}

void KillViewTimer(UINT_PTR id)
{
    if (CBaseScrollView* view = ToolScrollView()) view->KillTimer(id);
}

// Returns a reference to one clock shared by all tools, which is how SetClock replaces it.
CBaseMt::Clock& PressWaitClock()
{
    static CBaseMt::Clock clock = [] { return std::chrono::steady_clock::now(); };
    return clock;
}

// The four arrow codes are consecutive, in the order left, up, right, down, so a range test covers
// them.
bool IsArrowKey(UINT key) { return key >= UINT(VK_LEFT) && key <= UINT(VK_DOWN); }

// The active document's edit target is smaller than the canvas, and the document is not
// previewing a dialog: the layer to act on, else null.
CLayer* CanvasPolicyLayer(CTavrinDoc*& document)
{
    // Size is not tested here; callers compare the layer with the canvas themselves. The document
    // is handed back even when the result is null, so callers test the layer first.
    document = GetActiveDocument();
    if (!document || document->IsDialogPreview()) return nullptr;
    return document->GetActiveLayer();
}

} // namespace

CBaseMt::CBaseMt(int commandId) : m_nCommandId(commandId) {}

CBaseMt::CBaseMt() = default;

CBaseMt::~CBaseMt() = default;

// --- Document changes and drawing ---

void CBaseMt::OnUpdate(IDocumentView*, LPARAM lHint, CObject*)
{
    // A hint outside the list ends here, before the document is touched.
    if (std::find(std::begin(kCanvasPolicyHints), std::end(kCanvasPolicyHints), lHint) == std::end(kCanvasPolicyHints))
        return;
    CTavrinDoc* document = nullptr;
    CLayer* layer = CanvasPolicyLayer(document);
    if (layer && WantsFullCanvasLayer() && document->IsEditTargetSmallerThanCanvas(*layer))
        document->ExpandEditTargetToCanvas(*layer, RGB(255, 255, 255));
}

void CBaseMt::DrawFeedback(CDC* dc)
{
    // Both tests matter: the mode alone does not show that a drag is running.
    if (IsTracking() && m_nMode == kModeRubberBand) DrawTrackRect(dc);
}

void CBaseMt::DrawTrackRect(CDC* dc)
{
    CRect rect;
    GetDragRect(rect);
    const CPoint corners[] = {rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(), CPoint(rect.left, rect.bottom)};
    DrawXorPolyline(dc, corners, true);
}

void DrawXorOutline(CDC* dc, const O2DOutline& outline)
{
    // The points of an element lie in one run, and the counts cut it into polygons: counts 4 and 3
    // give points 0 to 3, then 4 to 6.
    for (int e = 0; e < outline.GetSize(); ++e) {
        const O2DPolyPolygon& element = outline.GetAt(e);
        const std::span<const CPoint> points(element.GetPoints());
        size_t first = 0;
        for (int count : element.GetCounts()) {
            DrawXorPolyline(dc, points.subspan(first, size_t(count)), true);
            first += size_t(count);
        }
    }
}

void DrawXorPolyline(CDC* dc, std::span<const CPoint> points, bool closed)
{
    // The empty test also protects the access to the first point below.
    if (!dc || points.empty()) return;
    CPen pen(kTrackRectColour, 1);
    CPen* oldPen = dc->SelectObject(&pen);
    // Exclusive-or drawing of the same line a second time restores the pixels beneath it.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) dc->LineTo(points[i].x, points[i].y);
    if (closed) dc->LineTo(points[0].x, points[0].y);
    // Mode and pen are put back before the local pen is destroyed, so the context is not left
    // holding it.
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

bool CBaseMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::ArrowCursor;
    return true;
}

std::unique_ptr<CToolPreset> CBaseMt::CreatePreset() const { return nullptr; }

// --- Activation ---

void CBaseMt::OnActivate()
{
    m_bFirstIdle = 1;
    // Hint 0 is in the policy list, so this call grows the layer for a tool that wants the full
    // canvas. Other tools go on below, where a layer not smaller than the canvas is trimmed to its
    // content.
    OnUpdate(nullptr, 0, nullptr);
    if (WantsFullCanvasLayer()) return;
    CTavrinDoc* document = nullptr;
    if (CLayer* layer = CanvasPolicyLayer(document); layer && !document->IsEditTargetSmallerThanCanvas(*layer))
        document->TrimLayerToContent(*layer);
}

void CBaseMt::OnViewActivate(bool activate, IToolView*)
{
    CToolManager& manager = CToolManager::Instance();
    if (!activate) {
        // Hides only when nothing else has hidden the feedback, taking the count from 0 to 1. The
        // activation branch shows it again only at exactly 1, so hides made elsewhere stay in
        // force.
        if (manager.GetFeedbackHideCount() == 0) HideFeedback(0);
        OnDeactivate();
        return;
    }
    OnActivate();
    if (manager.GetFeedbackHideCount() == 1) ShowFeedback(0);
}

// --- Input ---

void CBaseMt::OnMouseMove(UINT flags, CPoint point)
{
    // The first move ends the wait and goes no further; the tool decides in OnPressWaitEnded
    // whether a drag begins.
    if (m_pressWait) {
        m_lastMousePoint = point;
        return EndPressWait(true, flags, point);
    }
    if (IsTracking()) {
        DragTo(flags, point);
        RefreshPrompt();
    } else {
        OnHover(flags, point);
    }
    m_lastMousePoint = point;
}

void CBaseMt::OnLButtonDown(UINT flags, CPoint point)
{
    // A second press during a drag is ignored, so the start point stays.
    if (IsTracking()) return;
    OnHover(flags, point);
    BeginTracking(flags, point);
}

void CBaseMt::OnLButtonUp(UINT flags, CPoint point)
{
    // A release during the wait means a click, reported as not dragged; no tracking is ended.
    if (m_pressWait) return EndPressWait(false, flags, point);
    if (!IsTracking()) return;
    // This outer pair keeps the feedback hidden after EndTracking has closed its own, until the
    // mode is back to none and the hover state is updated.
    HideFeedback(0);
    EndTracking(flags, point);
    m_nMode = kModeNone;
    OnHover(flags, point);
    ShowFeedback(0);
    RefreshCursorAndPrompt();
}

void CBaseMt::OnLButtonDblClk(UINT, CPoint point)
{
    // The action goes to the manager's current tool, which may differ from the tool that received
    // the click.
    if (CBaseMt* current = CToolManager::Instance().GetCurrentTool()) current->OnDoubleClickAction(point);
}

void CBaseMt::OnRButtonDown(UINT flags, CPoint point)
{
    if (!IsTracking()) OnHover(flags, point);
}

void CBaseMt::OnHover(UINT, CPoint) { RefreshPrompt(); }

void CBaseMt::CancelTracking()
{
    // Esc ends a nudge as its key release would: the moves so far become one step.
    if (m_bNudging) EndNudge();
    if (!IsTracking()) return;
    HideFeedback(0);
    AbortTracking();
    m_nMode = kModeNone;
    CPoint cursor;
    if (CBaseScrollView* view = ToolScrollView()) {
        // A cancel brings no mouse position, so the hover point is read from the global cursor and
        // mapped to the view.
        const QPoint at = view->GetWidget()->mapFromGlobal(QCursor::pos());
        cursor = CPoint(at.x(), at.y());
    }
    OnHover(0, cursor);
    ShowFeedback(0);
    RefreshCursorAndPrompt();
}

bool CBaseMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    // Tested before the key-was-down check, so a held arrow key goes on nudging while repeats of
    // other keys are swallowed as used.
    if (IsArrowKey(key)) {
        Nudge(key, repeat);
        return true;
    }
    if (keyFlags & kKeyWasDown) return true;
    return OnModifierKey(true, key, repeat, keyFlags);
}

bool CBaseMt::OnKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    // The release of any key ends the nudge, not just that of an arrow key.
    if (m_bNudging) EndNudge();
    if (keyFlags & kKeyWasDown) OnModifierKey(false, key, repeat, keyFlags);
    return false;
}

bool CBaseMt::OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    if (keyFlags & kKeyWasDown) return false;
    return OnSysModifierKey(true, key, repeat, keyFlags);
}

bool CBaseMt::OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    return (keyFlags & kKeyWasDown) && OnSysModifierKey(false, key, repeat, keyFlags);
}

bool CBaseMt::OnModifierKey(bool down, UINT key, UINT, UINT)
{
    if (down && key == UINT(VK_ESCAPE)) {
        CancelTracking();
        return true;
    }
    if (key != UINT(VK_SHIFT) && key != UINT(VK_CONTROL) && key != UINT(VK_MENU) && key != UINT(VK_SPACE)) return false;
    if (IsTracking()) {
        HideFeedback(0);
        // The pointer has not moved, but a modifier can change the drag's result, so the step is
        // run again with the keys now held.
        Track(HeldKeyFlags());
        ShowFeedback(0);
    }
    RefreshCursorAndPrompt();
    return false;
}

bool CBaseMt::OnIdle()
{
    // A drag keeps asking for idle time and leaves a pending first-idle call pending.
    if (IsTracking()) return true;
    if (!m_bFirstIdle) return false;
    m_bFirstIdle = 0;
    OnFirstIdle();
    return true;
}

void CBaseMt::OnAutoScrollTimer()
{
    CBaseScrollView* view = ToolScrollView();
    if (!m_bAutoScroll || !view) return;
    CRect client;
    view->GetClientRect(&client);
    // The right and bottom edges lie outside the rectangle, which is why the tests below use >=
    // for them and < for left and top.
    if (client.PtInRect(m_currentPoint)) return;
    if (m_currentPoint.y < client.top) view->SendMessage(WM_VSCROLL, SB_LINEUP);
    else if (m_currentPoint.y >= client.bottom) view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    if (m_currentPoint.x < client.left) view->SendMessage(WM_HSCROLL, SB_LINELEFT);
    else if (m_currentPoint.x >= client.right) view->SendMessage(WM_HSCROLL, SB_LINERIGHT);
    const QPoint at = view->GetWidget()->mapFromGlobal(QCursor::pos());
    // After scrolling, a move is fed in so that the drag catches up although the mouse may be
    // still.
    OnMouseMove(0, CPoint(at.x(), at.y()));
}

// --- The press-or-drag wait ---

void CBaseMt::SetClock(Clock clock) { PressWaitClock() = std::move(clock); }

void CBaseMt::WaitForMouseMove(UINT flags, CPoint point)
{
    m_pressWait = PressWait{PressWaitClock()(), flags, point};
    SetViewTimer(kPressWaitTimer, kPressWaitTickMs);
}

void CBaseMt::OnPressWaitTimer()
{
    // With a tick every 25 ms, the wait ends at the first tick that finds 250 ms or more elapsed.
    // Flags and point are passed by value, so they outlive the reset in EndPressWait.
    if (m_pressWait && PressWaitClock()() - m_pressWait->start >= kPressWait)
        EndPressWait(true, m_pressWait->flags, m_pressWait->point);
}

void CBaseMt::EndPressWait(bool dragged, UINT flags, CPoint point)
{
    KillViewTimer(kPressWaitTimer);
    // Cleared before the hook runs, so the hook may begin a new wait or a drag without it being
    // wiped afterwards.
    m_pressWait.reset();
    OnPressWaitEnded(dragged, flags, point);
}

// --- Feedback ---

void CBaseMt::ShowFeedback(int mode) { CToolManager::Instance().ShowFeedback(mode); }

void CBaseMt::HideFeedback(int mode) { CToolManager::Instance().HideFeedback(mode); }

// --- Tracking ---

void CBaseMt::BeginTrackingInMode(int mode, UINT flags, CPoint point)
{
    // Hides nest: StartTracking hides and shows once more inside, and the feedback returns only
    // with the last show here. The mode must be set first because StartTracking already calls
    // Track.
    HideFeedback(0);
    m_nMode = mode;
    StartTracking(flags, point);
    ShowFeedback(0);
}

void CBaseMt::StartTracking(UINT flags, CPoint point)
{
    HideFeedback(0);
    // Both points start equal, so the first Track sees a drag of zero size.
    m_currentPoint = m_startPoint = point;
    m_bTracking = 1;
    if (CBaseScrollView* view = ToolScrollView()) view->SetCapture();
    // A pending first-idle call is made now, so OnBeginTrack can rely on that work being done.
    if (m_bFirstIdle) {
        OnFirstIdle();
        m_bFirstIdle = 0;
    }
    OnBeginTrack();
    // OnBeginTrack may have called EndTrackingNow; the hide is then balanced, and neither Track
    // nor the timers run.
    if (!IsTracking()) {
        ShowFeedback(0);
        return;
    }
    Track(flags);
    ShowFeedback(0);
    if (const UINT interval = GetTrackTimerInterval(); interval > 0) SetViewTimer(kTrackTimer, interval);
    SetViewTimer(kAutoScrollTimer, kAutoScrollMs);
}

void CBaseMt::DragTo(UINT flags, CPoint point)
{
    // Stopped and set again around each move, so the period counts from the latest move.
    KillViewTimer(kTrackTimer);
    HideFeedback(1);
    m_currentPoint = point;
    Track(flags);
    ShowFeedback(1);
    if (const UINT interval = GetTrackTimerInterval(); interval > 0) SetViewTimer(kTrackTimer, interval);
}

void CBaseMt::EndTracking(UINT flags, CPoint point)
{
    KillViewTimer(kTrackTimer);
    KillViewTimer(kAutoScrollTimer);
    HideFeedback(0);
    m_currentPoint = point;
    // Runs once more at the release point, so the result does not depend on a move having arrived
    // there.
    Track(flags);
    CWnd::ReleaseCapture();
    // Cleared before the end hooks, which therefore see IsTracking as false.
    m_bTracking = 0;
    EndTrack(flags);
    OnEndTrack();
    m_bFirstIdle = 1;
    ShowFeedback(0);
}

void CBaseMt::AbortTracking()
{
    KillViewTimer(kTrackTimer);
    KillViewTimer(kAutoScrollTimer);
    HideFeedback(0);
    CWnd::ReleaseCapture();
    m_bTracking = 0;
    // Takes the place of the final Track and EndTrack, so nothing of the drag is committed by
    // them; OnEndTrack follows either way.
    OnCancelTrack();
    OnEndTrack();
    ShowFeedback(0);
}

void CBaseMt::Track(UINT flags)
{
    if (m_nMode == kModeRubberBand) TrackRect(flags);
}

void CBaseMt::EndTrack(UINT flags)
{
    if (m_nMode == kModeRubberBand) EndTrackRect(flags);
}

void CBaseMt::GetDragRect(CRect& rect, bool keepOrder) const
{
    // A drag from (50, 40) to (20, 70) gives left 50 and right 20; normalising makes it 20 to 50,
    // while keepOrder keeps the direction.
    rect = CRect(m_startPoint, m_currentPoint);
    if (!keepOrder) rect.NormalizeRect();
}

CRect CBaseMt::ImageBounds(bool extent)
{
    const CTavrinDoc* document = GetActiveDocument();
    if (!document) return {};
    return extent ? document->GetLayersExtent() : document->GetCanvasRect();
}

void CBaseMt::ClampToImage(CPoint& point, bool extent)
{
    const CRect bounds = ImageBounds(extent);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. The far edge itself is permitted: with bounds 0 to 100, x = 130 becomes 100.
    point.x = std::clamp(point.x, bounds.left, std::max(bounds.left, bounds.right));
    point.y = std::clamp(point.y, bounds.top, std::max(bounds.top, bounds.bottom));
}

void CBaseMt::ClampToImageInclusive(CPoint& point, bool extent)
{
    const CRect bounds = ImageBounds(extent);
    // The last permitted value is one less than the edge: with bounds 0 to 100, x = 130 becomes
    // 99.
    point.x = std::clamp(point.x, bounds.left, std::max(bounds.left, bounds.right - 1));
    point.y = std::clamp(point.y, bounds.top, std::max(bounds.top, bounds.bottom - 1));
}

void CBaseMt::ClampRectToImage(CRect& rect, bool extent)
{
    const CRect bounds = ImageBounds(extent);
    CPoint move;
    // One edge per axis is corrected: with bounds 0 to 100, a rectangle from 90 to 120 moves by
    // -20 to 70 to 100.
    if (rect.left < bounds.left) move.x = bounds.left - rect.left;
    else if (rect.right > bounds.right) move.x = bounds.right - rect.right;
    if (rect.top < bounds.top) move.y = bounds.top - rect.top;
    else if (rect.bottom > bounds.bottom) move.y = bounds.bottom - rect.bottom;
    rect.OffsetRect(move.x, move.y);
}

UINT CBaseMt::HeldKeyFlags()
{
    const UINT keys = CToolManager::Instance().GetKeyState();
    // The manager's bits are passed on as mouse flags without conversion, so the two sets of
    // values have to agree.
    return (keys & CToolManager::kShift) | (keys & CToolManager::kCtrl);
}

void CBaseMt::RefreshCursorAndPrompt()
{
    if (IToolView* view = GetActiveToolView()) view->UpdateCursor(IToolView::kCursor | IToolView::kPrompt);
}

void CBaseMt::RefreshPrompt()
{
    if (IToolView* view = GetActiveToolView()) view->UpdateCursor(IToolView::kPrompt);
}

// --- Nudging ---

void CBaseMt::Nudge(UINT key, UINT repeat)
{
    IToolView* view = GetActiveToolView();
    CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!view || !selection || selection->IsEmpty()) return;
    // Only the first key of a run records the start; later repeats must not overwrite it, since
    // EndNudge goes back to it.
    if (!m_bNudging) {
        m_bNudging = true;
        m_nudgeStart = selection->GetBounds().TopLeft();
        view->StopSelectionTimer();
    }
    CSize step(kShiftNudge, kShiftNudge);
    if (!(CToolManager::Instance().GetKeyState() & CToolManager::kShift)) {
        O2DDblSize onePixel{1.0, 1.0};
        view->GetScrollView().GetViewToDocTransform().ApplyTo(onePixel);
        // One view pixel is measured in document pixels and truncated: 2.0 gives a step of 2,
        // while 0.25 would give 0 and is raised to 1 so that the key still moves something.
        step = CSize(std::max<LONG>(1, LONG(onePixel.cx)), std::max<LONG>(1, LONG(onePixel.cy)));
    }
    const LONG times = LONG(std::max<UINT>(1, repeat));
    // Counted from where the selection is now: with Shift, left edge 50 and repeat 3, the left key
    // gives 50 - 10 * 3 = 20.
    CPoint target = selection->GetBounds().TopLeft();
    switch (key) {
    case VK_LEFT: target.x -= step.cx * times; break;
    case VK_UP: target.y -= step.cy * times; break;
    case VK_RIGHT: target.x += step.cx * times; break;
    case VK_DOWN: target.y += step.cy * times; break;
    default: return;
    }
    Kernel::CPtr<CCmd> move(new CMoveSelectionCmd(target, false));
    move->SetDocument(document);
    CmdSession(document, {}, false).Execute(move);
}

void CBaseMt::EndNudge()
{
    m_bNudging = false;
    CTavrinDoc* document = GetActiveDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection) return;
    // Must be read before the region is moved back. If the keys went from x = 100 to 105, the
    // region returns to 100 and the recorded move runs from 100 to 105, so one undo reverts all of
    // it.
    const CPoint reached = selection->GetBounds().TopLeft();
    // Back to the start without a record, then one recorded move to where the keys took it.
    CMoveSelectionCmd::MoveRegion(*selection, m_nudgeStart);
    Kernel::CPtr<CCmd> move(new CMoveSelectionCmd(reached, true));
    move->SetDocument(document);
    CmdSession(document).Execute(move);
    if (IToolView* view = GetActiveToolView()) view->StartSelectionTimer();
}

// --- Context toolbar ---

bool CBaseMt::CreateContextControl(XTPCreateControlRequest*) { return false; }

void CBaseMt::InitContextControl(XTPCreateControlRequest* request)
{
    if (!request || !request->pControl) return;
    if (std::find(std::begin(kCaptionLabels), std::end(kCaptionLabels), request->nID) == std::end(kCaptionLabels))
        return;
    request->pControl->SetTooltip({});
    request->pControl->SetDescription({});
}

void CBaseMt::OnRemoveContextControl(int, CXTPControl*) {}

void CBaseMt::ClearContextToolbar()
{
    // The hook runs while the controls still exist.
    OnClearContextToolbar();
    RemoveAllContextControls();
}

void CBaseMt::AddContextControl(int id)
{
    if (id == 0) {
        // The mark stays set until a control is really added, then applies to that one alone.
        m_bGroupPending = true;
        return;
    }
    IToolHostFrame* host = GetToolHostFrame();
    CXTPToolBar* bar = host ? host->GetContextToolbar() : nullptr;
    if (!bar) return;
    bar->GetControls()->AddFromSite(id, true, m_bGroupPending);
    m_bGroupPending = false;
}

void CBaseMt::RemoveAllContextControls()
{
    IToolHostFrame* host = GetToolHostFrame();
    CXTPToolBar* bar = host ? host->GetContextToolbar() : nullptr;
    if (!bar) return;
    CXTPControls* controls = bar->GetControls();
    for (int i = controls->GetCount() - 1; i >= 0; --i) {
        CXTPControl* control = controls->GetAt(i);
        // The tool is told before the custom control loses its window, so it can still reach the
        // widget inside.
        OnRemoveContextControl(control->GetID(), control);
        if (auto* custom = dynamic_cast<CXTPControlCustom*>(control)) custom->SetControl(nullptr);
    }
    controls->RemoveAll();
}

void SizeComboToContents(CXTPControlComboBox* combo)
{
    if (!combo) return;
    QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (int i = 0; i < combo->GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(combo->GetLBText(i))));
    // Only ever widens: with a widest text of 70, a combo of 90 grows to 110 and one of 120 stays.
    if (combo->GetWidth() < widest + 40) combo->SetWidth(widest + 40);
}

// Either side is enough: 7 by 100 is tiny, 8 by 8 is not. A rectangle that is not normalised has a
// negative side and counts as tiny.
bool IsTinyRect(const CRect& rect) { return rect.Width() < 8 || rect.Height() < 8; }
