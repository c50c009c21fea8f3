/*
 * Puts a document view in an MDI subwindow and turns Qt's state changes and close events into
 * calls on the view, the tool manager and the frame's owner. Two pointers shared by all frames
 * remember which view has the tools and which one the history list was last refreshed for. Closing
 * runs in a fixed order: the owner agrees, Qt accepts, the view lets go of the document, and only
 * then does the owner hear of it and count the views left.
 */
#include "src/view/childframe/ChildFrame.h"

#include "platform/ui/WinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/undo/core/UndoHistory.h"
#include "src/view/childframe/FrameCaption.h"
#include "src/view/docview/TavrinView.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace {

// The view of the frame that was activated last, and the view whose document's history the
// History tab shows; shared by every document frame.
CTavrinView* g_toolView = nullptr;
CTavrinView* g_historyView = nullptr;

// The view only decides whether a refresh happens; a null view or one without a document causes
// none.
void RefreshHistoryFor(const CTavrinView* view)
{
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (document) RefreshUndoHistoryList(nullptr);
}

} // namespace

CChildFrame::CChildFrame(CTavrinDoc* document, QWidget* parent)
    : QMdiSubWindow(parent), CWnd(this), m_view(new CTavrinView)
{
    // Qt deletes the frame after an accepted close, so pointers to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    m_view->SetDocument(document);
    m_stateChanges = connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // The exclusive-or keeps only the bits that changed, so maximising an active frame does
        // not count as activating it again.
        if ((before ^ now) & Qt::WindowActive) OnActivated((now & Qt::WindowActive) != 0);
    });
}

CChildFrame::~CChildFrame()
{
    disconnect(m_stateChanges);
    // The shared pointers outlive the frame; left set, the next activation would hand a destroyed
    // view on as the previous one.
    if (g_historyView == m_view) g_historyView = nullptr;
    if (g_toolView == m_view) g_toolView = nullptr;
}

void CChildFrame::InitialUpdateFrame(int showCommand)
{
    m_view->OnInitialUpdate();
    OnUpdateFrameTitle(true);
    ActivateFrame(showCommand);
}

void CChildFrame::ActivateFrame(int showCommand)
{
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        QMdiArea* area = mdiArea();
        QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
        // The area may already name this frame as active after adding it, which still counts as
        // having no other window open.
        if (!active || active == this) showCommand = SW_SHOWMAXIMIZED;
    }
    ShowWindow(showCommand);
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
    m_view->setFocus();
}

int CChildFrame::GetWindowNumber() const
{
    const CTavrinDoc* document = m_view->GetDocument();
    if (!document) return 0;
    int count = 0, number = 0;
    for (IDocumentView* view : document->GetViews()) {
        if (!dynamic_cast<CTavrinView*>(view)) continue;
        ++count;
        // Numbers follow the document's view order: the second of three windows gets 2, while a
        // lone window gets 0.
        if (view == m_view) number = count;
    }
    return count > 1 ? number : 0;
}

void CChildFrame::OnUpdateFrameTitle(bool)
{
    const CTavrinDoc* document = m_view->GetDocument();
    if (!document) {
        setWindowTitle(QString());
        return;
    }
    FrameCaptionParts parts;
    parts.title = document->GetTitle();
    parts.windowNumber = GetWindowNumber();
    // Scaling 100 by the zoom gives the percentage: at half size it yields 50.
    parts.zoomPercent = m_view->ScaleByZoom(100);
    parts.canvas = document->GetSize();
    parts.colourMode = document->GetColourMode();
    parts.bitsPerChannel = document->GetBitsPerChannel();
    parts.quickMask = document->IsQuickMask();
    parts.editTarget = document->GetEditTarget();
    setWindowTitle(QString::fromStdString(BuildFrameCaption(parts)));
}

void CChildFrame::OnActivated(bool active)
{
    if (!active) {
        // When the next frame is activated first, the pointer already names its view, and this
        // late deactivation must not take the tools away from it.
        if (g_toolView == m_view) {
            CToolManager::Instance().SetActiveView(false, m_view, g_toolView);
            m_view->OnActivateView(false, nullptr, m_view);
            g_toolView = nullptr;
        }
        return;
    }
    if (g_toolView == m_view) return;
    CTavrinView* previous = g_toolView;
    g_toolView = m_view;
    CToolManager::Instance().SetActiveView(true, m_view, previous);
    m_view->OnActivateView(true, m_view, previous);
    // Deactivation leaves this pointer set, so returning to the same frame does not refresh the
    // history again.
    if (g_historyView != m_view) {
        RefreshHistoryFor(g_historyView);
        RefreshHistoryFor(m_view);
        g_historyView = m_view;
    }
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_owner && !m_owner->CanCloseFrame(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // Taken before the view is detached, because the owner still needs to know which document lost
    // a window.
    CTavrinDoc* document = m_view->GetDocument();
    m_view->SetDocument(nullptr);
    if (m_owner) m_owner->OnFrameClosed(document);
    // The tabs that follow the active document let go of the closed one: the view, showing
    // nothing now, says so (the window activated next names its own document).
    m_view->OnActivateView(false, nullptr, m_view);
    // The History tab no longer shows the closed document's steps.
    RefreshUndoHistoryList(nullptr);
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kRefreshDocumentsCommand);
}
