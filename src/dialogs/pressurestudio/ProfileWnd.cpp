/*
 * Keeps a response curve in two forms: the knots in m_editor, which the user moves, and m_curve,
 * which is painted and handed out. SetPressure derives the knots from a curve; after user input
 * Edited derives the curve from the knots, repaints and notifies the parent. Both directions must
 * stay in step, or the points would drift off the drawn line. The knots' rectangle, set on resize,
 * fixes the mapping to pixels.
 */
#include "src/dialogs/pressurestudio/ProfileWnd.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/tablet/PressureResponse.h"
#include "src/tablet/ResponseCurve.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Room around the unit square for the point markers, which reach 2 pixels out from their centres
// and would be cut off at the window's edge.
constexpr int kMargin = 4;

} // namespace

CProfileWnd::CProfileWnd(QWidget* parent) : QWidget(parent), CWnd(this), m_curve(MakeDiagonalCurve())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Key events need the focus, which a click or the Tab key now gives this window.
    setFocusPolicy(Qt::StrongFocus);
    SetPressure(*m_curve);
}

bool CProfileWnd::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    raise();
    return true;
}

void CProfileWnd::SetDrawDiagonal(bool on)
{
    m_diagonal = on;
    update();
}

// Curve to knots: on-curve points become knots, scaled from curve units to 0 to 1, and control
// points are left out. The parent gets no message, so it may call this from its own handler
// without starting a loop.
void CProfileWnd::SetPressure(const O2DCurve& curve)
{
    // A copy first: the curve given may be the one this window holds.
    m_curve = std::make_unique<O2DCurve>(curve);
    const O2DCurve& shown = *m_curve;
    CSplineCurve& knots = Knots();
    knots.spline.m_linear = true; // hits are taken on the lines between the points
    knots.nodes.clear();
    for (int i = 0; i < shown.GetPointCount(); ++i)
        if (shown.IsOnCurve(i))
            knots.nodes.push_back({false, double(shown.GetPoint(i).x) / kResponseCurveUnit,
                                   double(shown.GetPoint(i).y) / kResponseCurveUnit});
    knots.UpdateSpline();
    update();
}

// The upper bound comes first. The range is kept for the getters; painting here stays on the full
// unit square.
void CProfileWnd::SetPressureRange(double upper, double lower)
{
    m_upper = upper;
    m_lower = lower;
    update();
}

CPoint CProfileWnd::ToPixel(double x, double y) const { return m_editor.Curves().front().ToPixel(x, y); }

void CProfileWnd::resizeEvent(QResizeEvent*)
{
    // Layout gives the knots the rectangle and resets the ends: keep the curve's own.
    const auto nodes = Knots().nodes;
    m_editor.Layout(CRect(kMargin, kMargin, width() - kMargin, height() - kMargin));
    Knots().nodes = nodes;
    Knots().UpdateSpline();
}

void CProfileWnd::Rebuild()
{
    std::vector<O2DDblPoint> nodes;
    for (const auto& node : Knots().nodes) nodes.emplace_back(node.x, node.y);
    // With fewer than two knots the previous curve is kept, so GetCurve still has one to return.
    if (nodes.size() >= 2) m_curve = MakeResponseCurve(nodes);
}

void CProfileWnd::Edited()
{
    Rebuild();
    update();
    // Sent after the rebuild, so a parent that calls GetCurve in its handler reads the edited
    // curve. The id alone leaves the high word, the notification code, at 0.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, WPARAM(GetDlgCtrlID()), 0);
}

void CProfileWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const CRect area = Knots().rect;
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    painter.drawRect(area.left, area.top, area.Width(), area.Height());
    for (int i = 1; i < 4; ++i) {
        const CPoint a = ToPixel(i / 4.0, 0), b = ToPixel(i / 4.0, 1), c = ToPixel(0, i / 4.0), d = ToPixel(1, i / 4.0);
        painter.drawLine(a.x, a.y, b.x, b.y);
        painter.drawLine(c.x, c.y, d.x, d.y);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_diagonal) {
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        const CPoint a = ToPixel(0, 0), b = ToPixel(1, 1);
        painter.drawLine(a.x, a.y, b.x, b.y);
    }
    // The curve as the tools read it, sampled across the input.
    QPainterPath path;
    // One sample per pixel of width, and at least 2 so that the division holds before the window
    // has a size.
    const int steps = std::max(2, area.Width());
    for (int i = 0; i <= steps; ++i) {
        const double x = double(i) / steps;
        const CPoint at = ToPixel(x, EvaluateResponseCurve(*m_curve, x));
        if (i == 0) path.moveTo(at.x, at.y);
        else path.lineTo(at.x, at.y);
    }
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    painter.drawPath(path);
    for (const auto& node : Knots().nodes) {
        const CPoint at = ToPixel(node.x, node.y);
        painter.setBrush(node.selected ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
        painter.drawRect(at.x - 2, at.y - 2, 4, 4);
    }
}

void CProfileWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A press the editor answers with false changes nothing here and sends the parent no message.
    if (m_editor.Press(CPoint(at.x(), at.y()), event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier))
        Edited();
}

void CProfileWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_editor.IsDragging()) return;
    const QPoint at = event->position().toPoint();
    m_editor.Drag(CPoint(at.x(), at.y()));
    // Runs for every move of a drag, so the parent follows the curve live and its handler should
    // be quick.
    Edited();
}

void CProfileWnd::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_editor.IsDragging()) return;
    // The drag ends before the last rebuild, so the curve and the final message reflect the
    // released state.
    m_editor.Release();
    Edited();
}

void CProfileWnd::keyPressEvent(QKeyEvent* event)
{
    if (m_editor.KeyDown(VirtualKeyFromQt(event->key(), event->modifiers()), event->modifiers() & Qt::ControlModifier)) Edited();
    else QWidget::keyPressEvent(event);
}
