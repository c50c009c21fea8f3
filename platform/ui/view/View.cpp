#include "platform/ui/view/View.h"

#include "platform/ui/view/DC.h"

#include <QPaintEvent>
#include <QPainter>

CView::CView(QWidget* parent) : QWidget(parent), CWnd(this) {}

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
    const QRect area = event->rect();
    CDC dc(&painter, CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height()));
    OnDraw(&dc);
}
