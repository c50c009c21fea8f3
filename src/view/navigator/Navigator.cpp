/*
 * Keeps a fitted picture of a document with a frame for what its view shows, and steers that view
 * with the mouse. Update computes the rectangle, transform and frame that painting and mouse
 * handling rely on; the picture is rendered lazily, at the next paint after it was dropped. Clicks
 * and drags act on the view alone, and the frame follows when Update is next called with a hint
 * that recomputes it.
 */
#include "src/view/navigator/Navigator.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/view/navigator/DocumentPicture.h"
#include "src/view/navigator/NavigatorGeometry.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/view/scroll/BaseScrollView.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>


CNavigator::CNavigator(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateCursor();
}

void CNavigator::Update(CTavrinDoc* document, CBaseScrollView* view, int hint)
{
    // Both pointers are replaced before the early return, so a hint that leaves the geometry alone
    // still can't keep the old document or view bound.
    m_document = document;
    m_view = view;
    if (hint == Hint::CurrentLayerSelected || hint == Hint::LayerSelectionChanged) return;
    if (document) {
        const CSize canvas = document->GetSize();
        m_thumbnailRect = NavigatorGeometry::ThumbnailRect(CRect(0, 0, width(), height()), canvas);
        m_docToThumbnail = NavigatorGeometry::DocToThumbnail(m_thumbnailRect, canvas);
        m_viewFrame.SetRectEmpty();
        if (view) m_viewFrame = m_docToThumbnail.ApplyToMaxRect(view->GetVisibleDocumentRect() & document->GetCanvasRect());
        // Dropping the image is what makes the next paint render the document again.
        if (hint != Hint::ViewZoomOrScrollChanged) m_thumbnail.reset();
    } else {
        m_thumbnail.reset();
    }
    update();
}

void CNavigator::RenderThumbnail()
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(kBackground);
    if (m_document && !m_thumbnailRect.IsRectEmpty()) {
        const QImage drawn = RenderDocumentPicture(*m_document, m_thumbnailRect, m_docToThumbnail);
        QPainter painter(&image);
        painter.drawImage(m_thumbnailRect.left, m_thumbnailRect.top, drawn);
        ++m_renderCount;
    }
    m_thumbnail = std::move(image);
}

void CNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Hint 0 takes the full path, since the fit, the frame and the picture all depend on the
    // client size.
    if (width() > 0 && height() > 0) Update(m_document, m_view, 0);
}

void CNavigator::paintEvent(QPaintEvent*)
{
    if (!m_thumbnail || m_thumbnail->size() != size()) RenderThumbnail();
    QPainter painter(this);
    painter.drawImage(0, 0, *m_thumbnail);
    if (!m_document) return;
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen also draws on the far edges, hence the 1 taken off to stay inside the frame.
    painter.drawRect(m_viewFrame.left, m_viewFrame.top, m_viewFrame.Width() - 1, m_viewFrame.Height() - 1);
}

void CNavigator::mousePressEvent(QMouseEvent* event)
{
    if (!m_document || event->button() != Qt::LeftButton) return;
    const CPoint p = MousePoint(*event);
    // A press inside the frame drags from where the view stands; one outside recentres first, then
    // drags as well.
    if (!m_viewFrame.PtInRect(p) && m_view) {
        O2DLtBase thumbnailToDoc;
        if (m_docToThumbnail.GetInverse(thumbnailToDoc)) {
            CPoint docPoint = p;
            thumbnailToDoc.ApplyTo(docPoint);
            m_view->CenterOnDocPoint(docPoint);
        }
    }
    m_dragState = kDragging;
    m_lastDragPoint = p;
    grabMouse();
    UpdateCursor();
}

void CNavigator::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragState != kDragging || !m_view) return;
    const CPoint p = MousePoint(*event);
    O2DLtBase thumbnailToDoc;
    if (m_docToThumbnail.GetInverse(thumbnailToDoc)) {
        // The pointer's displacement, the other way round, in view pixels.
        O2DDblSize moved{double(m_lastDragPoint.x - p.x), double(m_lastDragPoint.y - p.y)};
        // At a thumbnail scale of 0.2 and a zoom of 2, a move 10 pixels right gives -10, then -50
        // document pixels, then -100 view pixels.
        thumbnailToDoc.ApplyTo(moved);
        m_view->GetDocToViewTransform().ApplyTo(moved);
        m_view->ScrollBy(CSize(LONG(std::lround(moved.cx)), LONG(std::lround(moved.cy))), true);
        m_view->repaint();
    }
    // Each move scrolls by its own step only, so the reference point advances with the pointer.
    m_lastDragPoint = p;
}

void CNavigator::mouseReleaseEvent(QMouseEvent*)
{
    m_dragState = kIdle;
    releaseMouse();
    UpdateCursor();
}

void CNavigator::UpdateCursor() { setCursor(m_dragState == kDragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor); }
