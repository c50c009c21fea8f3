/*
 * Ties a widget to its document: attaching registers it for updates, an update invalidates it, and
 * the repaint hands OnDraw a device context with the damaged pieces.
 */
#include "platform/ui/view/View.h"

#include "platform/ui/view/DC.h"

#include <QPaintEvent>
#include <QPainter>

CView::CView(QWidget* parent) : QWidget(parent), CWnd(this) {}

// Unregisters, so the document does not keep a pointer to a destroyed view.
CView::~CView() { SetDocument(nullptr); }

void CView::SetDocument(CDocument* document)
{
    if (m_pDocument) m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument) m_pDocument->AddView(this);
}

void CView::OnUpdate(IDocumentView*, LPARAM, CObject*) { Invalidate(); }

void CView::OnActivateView(bool, CView*, CView*) {}

void CView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    std::vector<CRect> pieces;
    // Right and bottom are exclusive here; QRect::right() would be one less.
    for (const QRect& piece : event->region())
        pieces.emplace_back(piece.left(), piece.top(), piece.left() + piece.width(), piece.top() + piece.height());
    CDC dc(&painter, pieces);
    OnDraw(&dc);
}
