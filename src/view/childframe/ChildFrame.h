#pragma once
// CChildFrame: the document window inside the main window's document area, around one
// document view. It captions itself with the document's name, zoom, size, colour mode, depth
// and editing mode, opens the first document window maximised, keeps the History tab on the
// document of the active window, and has the Documents tab refreshed when it closes.
#include "platform/ui/Wnd.h"
#include "src/view/docview/ViewHost.h"

#include <QMdiSubWindow>

class CChildFrame;
class CTavrinDoc;
class CTavrinView;

// Who keeps the document windows: asked before one closes, told after.
class IDocumentFrameOwner {
public:
    virtual ~IDocumentFrameOwner() = default;
    // False keeps the window open (the user chose not to lose unsaved changes).
    virtual bool CanCloseFrame(CChildFrame& frame) = 0;
    // The window closed; its view no longer shows the document.
    virtual void OnFrameClosed(CTavrinDoc* document) = 0;
};

class CChildFrame : public QMdiSubWindow, public CWnd, public IDocumentViewFrame {
public:
    // The main window's command that refreshes the Documents tab.
    static constexpr UINT kRefreshDocumentsCommand = 1124;

    // A frame with a new view of the document.
    explicit CChildFrame(CTavrinDoc* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CTavrinView* GetView() const { return m_view; }
    // The view is in place: its first update, the caption, then the frame shows.
    void InitialUpdateFrame(int showCommand);
    // Shows the frame; the first time, when the document area has no active frame yet, it
    // opens maximised.
    void ActivateFrame(int showCommand);
    void OnUpdateFrameTitle(bool addToTitle) override;
    // 1, 2, ... among the windows of the document when it has several, else 0.
    int GetWindowNumber() const;

    void SetOwner(IDocumentFrameOwner* owner) { m_owner = owner; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The frame became the active document window, or stopped being it.
    void OnActivated(bool active);

    CTavrinView* m_view;
    // Cut as the frame is destroyed: the subwindow's own destructor changes its state.
    QMetaObject::Connection m_stateChanges;
    IDocumentFrameOwner* m_owner = nullptr;
    bool m_activatedOnce = false;
};
