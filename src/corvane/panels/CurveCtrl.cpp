/*
 * Puts a Qt widget around CurveKnots, which holds the curve and decides what each mouse event
 * does. Events and setters pass through m_knots, and Changed then repaints and notifies the
 * parent. Render draws the whole picture, which paintEvent copies to the screen.
 */
#include "src/corvane/panels/CurveCtrl.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

CPoint At(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return CPoint(p.x(), p.y());
}

} // namespace

CurveCtrl::CurveCtrl(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // Qt no longer erases the background, so painting must cover the whole widget; Render does so
    // by filling with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and the hover marker
    // would not follow the mouse.
    setMouseTracking(true);
}

void CurveCtrl::SetSpline(const Kernel::CSpline& spline)
{
    m_knots.SetSpline(spline);
    update();
}

void CurveCtrl::Changed(bool moved)
{
    if (!moved) return;
    update();
    // Posted, not sent, so the parent handles it after the current event or setter has finished.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_CURVE_CHANGED, 0, 0);
}

void CurveCtrl::SetShadows(double v) { Changed(m_knots.SetShadows(v)); }
void CurveCtrl::SetMidtones(double v) { Changed(m_knots.SetMidtones(v)); }
void CurveCtrl::SetHighlights(double v) { Changed(m_knots.SetHighlights(v)); }

double CurveCtrl::SetMidpoint(double x)
{
    bool moved = false;
    const double kept = m_knots.SetMidpoint(x, moved);
    Changed(moved);
    return kept;
}

QImage CurveCtrl::Render()
{
    const int w = width(), h = height();
    // Needed before any logical coordinate is used; repeated calls are harmless because only the
    // first one counts.
    m_knots.Initialise(CSize(w, h));
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(100, 100, 100), 1));
    for (int i = 1; i <= 3; ++i) {
        painter.drawLine(i * w / 4, h, i * w / 4, 0);
        painter.drawLine(w, i * h / 4, 0, i * h / 4);
    }
    // Logical units are thousandths of a pixel.
    painter.scale(0.001, 0.001);
    QPolygonF curve;
    // One point every 2000 units, or two pixels: a frame 200 pixels wide gives 101 points.
    for (double x = 0; x <= m_knots.GetLogicalWidth(); x += 2000) curve << QPointF(x, m_knots.CurveHeight(x));
    painter.setPen(QPen(Qt::black, 2000));
    painter.drawPolyline(curve);
    const CPoint marker = m_knots.GetMarker();
    if (marker.x != -1) {
        painter.setBrush(Qt::black);
        painter.drawRect(QRectF(marker.x - 2000, marker.y - 2000, 4000, 4000));
    }
    return picture;
}

void CurveCtrl::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CurveCtrl::mousePressEvent(QMouseEvent* event)
{
    // Capture keeps the drag alive when the mouse leaves the control.
    if (event->button() == Qt::LeftButton && m_knots.Press(At(event))) SetCapture();
}

void CurveCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_knots.IsDragging()) Changed(m_knots.Drag(At(event)));
    else if (m_knots.Hover(At(event))) update();
}

void CurveCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Release answers false when no drag was running, and then there is no capture to give up.
    if (event->button() != Qt::LeftButton || !m_knots.Release(At(event))) return;
    ReleaseCapture();
    Changed(true);
}
