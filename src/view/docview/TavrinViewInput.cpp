// Input of the document view: the wheel's zoom and scrolling, timers and key handling.
#include "src/view/docview/TavrinView.h"

#include "src/app/shell/CommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/ViewCommands.h"
#include "src/view/docview/ViewHost.h"
#include "src/view/docview/ViewZoom.h"

#include <QGuiApplication>
#include <QWheelEvent>

BEGIN_MESSAGE_MAP(CTavrinView, CBaseScrollView)
    ON_WM_TIMER(&CTavrinView::OnTimer)
END_MESSAGE_MAP()

bool CTavrinView::OnMouseWheel(UINT, int delta, CPoint point, bool alt)
{
    const bool down = delta <= 0; // towards the user
    const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    if (!alt) {
        SetZoomAtPoint(GetNextZoomLevel(ScaleByZoom(1000), !down), 1000, point);
    } else if (shift) {
        SendMessage(WM_COMMAND, down ? ID_KEY_CTRL_SHIFT_PAGE_DOWN : ID_KEY_CTRL_SHIFT_PAGE_UP);
    } else {
        SendMessage(WM_COMMAND, down ? ID_KEY_SHIFT_PAGE_DOWN : ID_KEY_SHIFT_PAGE_UP);
    }
    return true;
}

void CTavrinView::wheelEvent(QWheelEvent* event)
{
    // Some systems turn the wheel sideways while Alt is held.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const QPoint at = event->position().toPoint();
    OnMouseWheel(0, delta, CPoint(at.x(), at.y()), (event->modifiers() & Qt::AltModifier) != 0);
    event->accept();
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
