#pragma once
// CView: the framework's view of a document: a window that registers with its document to
// hear of every change (IDocumentView), gets an initial update once it is in place, is told
// when its frame activates or deactivates it, and paints through OnDraw with a device context.
// Commands it does not handle itself go nowhere further (documents here take no commands).
#include "platform/afx/Document.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

class CDC;

class CView : public QWidget, public CWnd, public IDocumentView {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Registers the view with the document (null: with none); the previous one forgets it.
    void SetDocument(CDocument* document);

    // The view is in place with its document: by default an update from nobody.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // By default the whole view is painted again.
    void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject) override;
    // The view's frame became active (activate) or inactive.
    virtual void OnActivateView(bool activate, CView* activatedView, CView* deactivatedView);

protected:
    virtual void OnDraw(CDC* dc) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    CDocument* m_pDocument = nullptr;
};
