// Input of the document view: mouse, keys and the tools' timers go to the tool manager; the
// wheel zooms and scrolls when the tool does not take it; the view's own timers.
#include "src/view/docview/TavrinView.h"

#include "src/view/scroll/ScrollKeyIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/ViewCommands.h"
#include "src/view/docview/ViewHost.h"
#include "src/view/docview/ViewZoom.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/rulers/RulerMan.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

BEGIN_MESSAGE_MAP(CTavrinView, CBaseScrollView)
    ON_WM_TIMER(&CTavrinView::OnTimer)
END_MESSAGE_MAP()

void CTavrinView::mousePressEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) CToolManager::Instance().OnLButtonDown(this, flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) CToolManager::Instance().OnRButtonDown(this, flags, MousePoint(*event));
}

void CTavrinView::mouseReleaseEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) CToolManager::Instance().OnLButtonUp(this, flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) CToolManager::Instance().OnRButtonUp(this, flags, MousePoint(*event));
}

void CTavrinView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        CToolManager::Instance().OnLButtonDblClk(this, MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CTavrinView::mouseMoveEvent(QMouseEvent* event)
{
    // Only the view that tools work in passes moves on; Qt already merges queued moves.
    CToolManager& tools = CToolManager::Instance();
    if (tools.GetActiveView() != this) return;
    tools.SetViewUnderPointer(this);
    tools.OnMouseMove(this, MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
    GetRulerMan().MoveCursorMarks(MouseScreenPoint(*this, *event));
}

void CTavrinView::leaveEvent(QEvent*) { CToolManager::Instance().OnMouseLeave(this); }

void CTavrinView::keyPressEvent(QKeyEvent* event)
{
    MSG msg;
    if (!MakeKeyMessage(*event, this, msg)) return CBaseScrollView::keyPressEvent(event);
    CToolManager::Instance().OnKeyDown(this, UINT(msg.wParam), UINT(msg.lParam));
}

void CTavrinView::keyReleaseEvent(QKeyEvent* event)
{
    MSG msg;
    if (!MakeKeyMessage(*event, this, msg)) return CBaseScrollView::keyReleaseEvent(event);
    CToolManager::Instance().OnKeyUp(this, UINT(msg.wParam), UINT(msg.lParam));
}

bool CTavrinView::OnMouseWheel(UINT flags, int delta, CPoint point, bool alt)
{
    CToolManager& tools = CToolManager::Instance();
    if (tools.OnMouseWheel(this, flags, delta, point)) return true;
    tools.HideFeedback();
    const bool down = delta <= 0; // towards the user
    const bool shift = (flags & MK_SHIFT) != 0;
    if (!alt) {
        SetZoomAtPoint(GetNextZoomLevel(ScaleByZoom(1000), !down), 1000, point);
    } else if (shift) {
        SendMessage(WM_COMMAND, down ? ID_KEY_CTRL_SHIFT_PAGE_DOWN : ID_KEY_CTRL_SHIFT_PAGE_UP);
    } else {
        SendMessage(WM_COMMAND, down ? ID_KEY_SHIFT_PAGE_DOWN : ID_KEY_SHIFT_PAGE_UP);
    }
    tools.ShowFeedback();
    return true;
}

void CTavrinView::wheelEvent(QWheelEvent* event)
{
    // Some systems turn the wheel sideways while Alt is held.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const QPoint at = event->position().toPoint();
    OnMouseWheel(MouseFlags(event->buttons(), event->modifiers()), delta, CPoint(at.x(), at.y()),
                 (event->modifiers() & Qt::AltModifier) != 0);
    event->accept();
}

void CTavrinView::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(CPoint(event->globalPos().x(), event->globalPos().y()));
    event->accept();
}

void CTavrinView::OnContextMenu(CPoint screenPoint)
{
    IDocumentViewHost* host = GetDocumentViewHost();
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    if (!host || (tool && tool->IsTracking())) return;
    host->TrackViewContextMenu(screenPoint);
}

void CTavrinView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kOpacityTimer:
        KillTimer(kOpacityTimer);
        ApplyTypedOpacity();
        break;
    case kSelectionTimer:
        if (m_selectionDisplayMode == 0) m_selectionTick = true;
        break;
    case kToolTrackingTimer:
    case kToolTimer:
    case kToolTimer200:
    case kTextCaretTimer: CToolManager::Instance().OnTimer(this, id); break;
    default: break;
    }
}

void CTavrinView::ApplyTypedOpacity()
{
    IDocumentViewHost* host = GetDocumentViewHost();
    CTavrinDoc* document = GetDocument();
    int typed = 0;
    const CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!host || !host->GetLayersTabOpacity(typed) || !active || document->IsQuickMask() || typed == active->GetOpacity())
        return;
    CmdSession session(document);
    Kernel::CPtr<CCmd> command(new CViewLayerOpacityCmd(typed));
    command->SetDocument(document);
    session.Execute(command);
}
