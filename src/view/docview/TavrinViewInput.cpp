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
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/rulers/RulerMan.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>

namespace {

// The modifier keys as the tool manager keeps them.
UINT KeyState(Qt::KeyboardModifiers modifiers)
{
    UINT state = 0;
    if (modifiers & Qt::ShiftModifier) state |= CToolManager::kShift;
    if (modifiers & Qt::ControlModifier) state |= CToolManager::kCtrl;
    if (modifiers & Qt::AltModifier) state |= CToolManager::kAlt;
    return state;
}

// The tool manager hears the modifiers of every input event.
CToolManager& ToolsWithKeys(Qt::KeyboardModifiers modifiers)
{
    CToolManager& tools = CToolManager::Instance();
    tools.SetKeyState(KeyState(modifiers));
    return tools;
}

// The views' own context menu.
constexpr const char* kViewContextMenu = "LumivexView";

} // namespace

BEGIN_MESSAGE_MAP(CTavrinView, CBaseScrollView)
    ON_WM_TIMER(&CTavrinView::OnTimer)
END_MESSAGE_MAP()

void CTavrinView::mousePressEvent(QMouseEvent* event)
{
    // The modifiers are passed on before the view check, so they stay current even when the press
    // itself is ignored because the tools work in another view.
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    if (tools.GetCurrentView() != this) return;
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) tools.OnLButtonDown(flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) tools.OnRButtonDown(flags, MousePoint(*event));
    UpdateCursor(kCursor);
}

void CTavrinView::mouseReleaseEvent(QMouseEvent* event)
{
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    if (tools.GetCurrentView() != this) return;
    // Qt no longer counts the released button among buttons(), so the flags name only those still
    // held.
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) tools.OnLButtonUp(flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) tools.OnRButtonUp(flags, MousePoint(*event));
    UpdateCursor(kCursor);
}

void CTavrinView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
    // tool gets down, up, double click, up.
    if (tools.GetCurrentView() == this && event->button() == Qt::LeftButton)
        tools.OnLButtonDblClk(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CTavrinView::mouseMoveEvent(QMouseEvent* event)
{
    // Only the view that tools work in passes moves on; Qt already merges queued moves.
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    if (tools.GetCurrentView() != this) return;
    tools.SetMouseView(this);
    tools.OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
    // The tool gets the point in view coordinates, while the ruler marks take it in screen
    // coordinates.
    GetRulerMan().MoveCursorMarks(MouseScreenPoint(*this, *event));
    UpdateCursor(kCursor);
}

void CTavrinView::leaveEvent(QEvent*)
{
    CToolManager& tools = CToolManager::Instance();
    if (tools.GetCurrentView() == this) tools.OnMouseLeave();
}

void CTavrinView::keyPressEvent(QKeyEvent* event)
{
    MSG msg;
    // A key that has no message form is left to the base class, and the tools never hear of it.
    if (!MakeKeyMessage(*event, this, msg)) return CBaseScrollView::keyPressEvent(event);
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    // The space state is set before the key is passed on, so a tool that asks for it while
    // handling the key finds it already down.
    if (msg.wParam == WPARAM(VK_SPACE)) tools.SetSpaceDown(true);
    // The low word of lParam is the repeat count and the high word holds the key flags: 0x00390001
    // gives a repeat of 1 and flags of 0x39.
    const UINT repeat = LOWORD(DWORD(msg.lParam));
    const UINT keyFlags = HIWORD(DWORD(msg.lParam));
    // System keys type no characters. For other keys the text is split into whole code points, so
    // a character beyond 16 bits arrives as one OnChar.
    if (msg.message == WM_SYSKEYDOWN) tools.OnSysKeyDown(UINT(msg.wParam), repeat, keyFlags);
    // A key the tool leaves passes on the characters it types.
    else if (!tools.OnKeyDown(UINT(msg.wParam), repeat, keyFlags))
        for (const char32_t c : event->text().toUcs4()) tools.OnChar(UINT(c), repeat, keyFlags);
    UpdateCursor(kCursor);
}

void CTavrinView::keyReleaseEvent(QKeyEvent* event)
{
    MSG msg;
    if (!MakeKeyMessage(*event, this, msg)) return CBaseScrollView::keyReleaseEvent(event);
    CToolManager& tools = ToolsWithKeys(event->modifiers());
    // While a key is held, Qt may send releases in pairs with the repeated presses. Dropping them
    // gives the tool one release at the end and keeps the space state from flickering.
    if (event->isAutoRepeat()) return;
    if (msg.wParam == WPARAM(VK_SPACE)) tools.SetSpaceDown(false);
    const UINT repeat = LOWORD(DWORD(msg.lParam));
    // A released key was down before.
    const UINT keyFlags = HIWORD(DWORD(msg.lParam)) | CBaseMt::kKeyWasDown;
    if (msg.message == WM_SYSKEYUP) tools.OnSysKeyUp(UINT(msg.wParam), repeat, keyFlags);
    else tools.OnKeyUp(UINT(msg.wParam), repeat, keyFlags);
    UpdateCursor(kCursor);
}

// The two flags work independently. When the tool sets no cursor, or has no status text, the
// earlier cursor or prompt stays.
void CTavrinView::UpdateCursor(int flags)
{
    CToolManager& tools = CToolManager::Instance();
    if (flags & kCursor) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (tools.OnSetCursor(shape)) setCursor(shape);
    }
    if (flags & kPrompt) {
        CBaseMt* tool = tools.GetInputTool();
        std::string prompt;
        if (tool && tool->GetStatusText(prompt)) {
            m_toolPrompt = prompt;
            if (QStatusBar* bar = window()->findChild<QStatusBar*>()) bar->showMessage(QString::fromStdString(prompt));
        }
    }
}

bool CTavrinView::OnMouseWheel(UINT flags, int delta, CPoint point, bool alt)
{
    CToolManager& tools = CToolManager::Instance();
    // Only a tool working in this view may claim the wheel; otherwise the view handles it, so the
    // result is true either way.
    if (tools.GetCurrentView() == this && tools.OnMouseWheel(flags, delta, point)) return true;
    // OnDraw skips the tool's feedback while it is hidden, so none is painted at a place the zoom
    // or scroll has made out of date. Each way through must reach ShowFeedback below.
    tools.HideFeedback();
    const bool down = delta <= 0; // towards the user
    const bool shift = (flags & MK_SHIFT) != 0;
    if (!alt) {
        // Zoom is counted in thousandths, so a view at 50% passes 500. Turning the wheel away from
        // the user asks for the next level up, applied around the pointer.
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
    // With Alt held, an angle of (0, 120) and one of (120, 0) both give 120.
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
    const CBaseMt* tool = CToolManager::Instance().GetInputTool();
    // No menu opens while the tool is tracking, as it would break into the drag.
    if (!host || (tool && tool->IsTracking())) return;
    // A tool may name its own menu, or ask for none with an empty name.
    const std::optional<std::string> menu = tool ? tool->GetContextMenu() : std::nullopt;
    if (menu && menu->empty()) return;
    // The view's own menu serves when there is no tool or the tool has no wish.
    host->TrackViewContextMenu(screenPoint, menu ? *menu : kViewContextMenu);
}

void CTavrinView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kOpacityTimer:
        // Timers repeat until killed, and the typed opacity is to be applied once.
        KillTimer(kOpacityTimer);
        ApplyTypedOpacity();
        break;
    case kSelectionTimer:
        // The tick only raises a flag. AnimateSelection lowers it and moves the dashes, so several
        // ticks before it runs still make a single step.
        if (m_selectionDisplayMode == 0) m_selectionTick = true;
        KeepSelectionTimer(); // stops once nothing marches
        break;
    case kToolTrackingTimer:
    case kToolTimer:
    case kToolTimer200:
    case kTextCaretTimer:
        // Each view has its own timers, but the tool must only be driven by the view it works in.
        if (CToolManager::Instance().GetCurrentView() == this) CToolManager::Instance().OnTimer(id);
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
    const LayerOpacityCommandMaker& maker = GetLayerOpacityCommandMaker();
    // The order matters: the host fills in the typed value, and the active layer is checked,
    // before the two opacities are compared. An unchanged value stops here, so it leaves no undo
    // step without effect.
    if (!host || !maker || !host->GetLayersTabOpacity(typed) || !active || document->IsQuickMask() ||
        typed == active->GetOpacity())
        return;
    CmdSession session(document);
    Kernel::CPtr<CCmd> command = maker(typed);
    // The command must know its document before the session executes it.
    command->SetDocument(document);
    session.Execute(command);
}
