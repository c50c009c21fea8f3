/*
 * Shows curves over an optional histogram and lets the user edit them with mouse and keys. The
 * curves, their nodes, the selection and the drag live in m_editor; the window translates Qt
 * events for it, repaints and tells the parent when the user did something. Calls from the program
 * change the same state but only schedule a repaint, so a parent may use them inside its own
 * handler without being notified again. The colour bar is independent of the editor and paints
 * from its own three splines.
 */
#include "src/dialogs/controls/SplineWnd.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/util/Helpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

CSplineWnd::CSplineWnd(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // Qt then does not erase the background first, which avoids flicker but obliges paintEvent to
    // cover every pixel; Render fills the whole picture for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// Throws on an index outside the curves, so the setters can use the reference without a check of
// their own.
CSplineCurve& CSplineWnd::Curve(int index)
{
    const int resolved = m_editor.ResolveCurveIndex(index);
    if (resolved < 0 || resolved >= int(m_editor.Curves().size())) throw std::invalid_argument("curve index");
    return m_editor.Curves()[size_t(resolved)];
}

void CSplineWnd::SetCurve(const Kernel::CSpline& spline, int curve)
{
    CSplineCurve& target = Curve(curve);
    target.spline = spline;
    // The nodes are rebuilt from the knots, so a selection or a drag on the old nodes does not
    // carry over to the new ones.
    target.nodes.clear();
    for (const auto& knot : spline.GetKnots()) target.nodes.push_back({false, knot.x, knot.y});
    update();
}

void CSplineWnd::MoveNode(int n, double x, double y, int curve)
{
    m_editor.MoveNode(n, x, y, curve);
    update();
}

void CSplineWnd::DeleteSelectedNodes()
{
    m_editor.DeleteSelectedNodes();
    update();
}

void CSplineWnd::SetLinear(int curve, bool linear)
{
    Curve(curve).spline.m_linear = linear;
    update();
}

void CSplineWnd::SetCurveActive(bool active, int curve)
{
    CSplineCurve& target = Curve(curve);
    // Setting the state a curve already has keeps its selection.
    if (target.active != active) {
        target.ClearSelection();
        target.active = active;
    }
    update();
}

void CSplineWnd::SetCurveColour(COLORREF colour, int curve)
{
    Curve(curve).colour = colour;
    update();
}

void CSplineWnd::SetHistogram(std::vector<double> columns)
{
    m_histogram = std::move(columns);
    update();
}

void CSplineWnd::SetVertical(bool vertical)
{
    // Only the first curve is switched; without curves the call changes nothing.
    if (!m_editor.Curves().empty()) m_editor.Curves().front().vertical = vertical;
    update();
}

bool CSplineWnd::OnKeyDown(int virtualKey, bool ctrl)
{
    const bool used = m_editor.KeyDown(virtualKey, ctrl);
    if (used) update();
    return used;
}

void CSplineWnd::Changed()
{
    // Unlike update(), repaint() draws before it returns, so the window shows the edit before the
    // parent's handler starts, however long that takes.
    repaint();
    NotifyParent(*this, 0);
}

void CSplineWnd::Create(const CRect& rect, QWidget* parent, UINT id)
{
    // The parent comes first because the geometry is relative to it. setParent also hides the
    // widget, which is why show() is needed at the end.
    setParent(parent);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    m_editor.Layout(CRect(0, 0, rect.Width(), rect.Height()));
    show();
}

void CSplineWnd::resizeEvent(QResizeEvent*)
{
    // Only the rectangles follow the new size. Nodes are stored as fractions from 0 to 1, so they
    // need no change.
    for (CSplineCurve& curve : m_editor.Curves()) curve.rect = CRect(0, 0, width(), height());
}

QImage CSplineWnd::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(GetSysColor(COLOR_WINDOW)));
    QPainter painter(&picture);
    const int w = width(), h = height();
    if (const int n = int(m_histogram.size()); n > 0) {
        painter.setPen(QColor(0xD8, 0xD8, 0xD8));
        for (int x = 0; x < w; ++x) {
            // Spreads the n levels over the width: with 256 levels in 512 pixels each level covers
            // two columns, and x = 511 gives level 255. Levels outside 0 to 1 are cut off so that
            // no bar leaves the window.
            const double level = std::clamp(m_histogram[size_t(std::min(n - 1, x * n / std::max(w, 1)))], 0.0, 1.0);
            painter.drawLine(x, h - 1, x, h - 1 - int(level * (h - 1)));
        }
    }
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // Grid lines at the quarters; adding 2 before dividing by 4 rounds to the nearest pixel, so a
    // height of 102 puts the first line at 26 and not 25.
    for (int i = 1; i <= 3; ++i) {
        painter.drawLine(0, (i * h + 2) / 4, w - 1, (i * h + 2) / 4);
        painter.drawLine((i * w + 2) / 4, 0, (i * w + 2) / 4, h - 1);
    }
    const auto& curves = m_editor.Curves();
    auto drawCurve = [&](const CSplineCurve& curve) {
        painter.setPen(QColorFromRef(curve.colour));
        // A vertical curve runs down the window: p is then the y and the curve's answer the x.
        const int extent = curve.vertical ? h : w;
        for (int p = 0; p < extent; ++p) {
            const int at = curve.PositionAt(p);
            painter.drawPoint(curve.vertical ? at : p, curve.vertical ? p : at);
        }
        for (size_t n = 0; n < curve.nodes.size(); ++n) {
            // The end knots are black and the inner ones have the curve's colour; a filled square
            // marks a selected knot.
            const bool end = n == 0 || n + 1 == curve.nodes.size();
            const QColor colour = end ? QColor(Qt::black) : QColorFromRef(curve.colour);
            const CPoint at = curve.ToPixel(curve.nodes[n].x, curve.nodes[n].y);
            painter.setPen(colour);
            painter.setBrush(curve.nodes[n].selected ? QBrush(colour) : Qt::NoBrush);
            // The one-pixel pen adds a pixel to each side length, so the square covers 5 x 5
            // pixels with the knot in the middle.
            painter.drawRect(at.x - 2, at.y - 2, 4, 4);
        }
    };
    const int edited = m_editor.GetEditedCurve();
    // Drawn from the last curve to the first, so a lower index lies on top, and the edited curve
    // is left for the end so that nothing covers it. Inactive curves are skipped.
    for (int c = int(curves.size()) - 1; c >= 0; --c)
        if (curves[size_t(c)].active && c != edited) drawCurve(curves[size_t(c)]);
    if (edited >= 0 && edited < int(curves.size()) && curves[size_t(edited)].active) drawCurve(curves[size_t(edited)]);
    return picture;
}

void CSplineWnd::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CSplineWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    // With the capture, moves and the release still arrive when the pointer leaves the window
    // during a drag.
    if (m_editor.Press(CPoint(at.x(), at.y()), event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier))
        SetCapture();
    Changed();
}

void CSplineWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking sends moves without a pressed button too; those must not notify the parent.
    if (!m_editor.IsDragging()) return;
    const QPoint at = event->position().toPoint();
    m_editor.Drag(CPoint(at.x(), at.y()));
    Changed();
}

void CSplineWnd::mouseReleaseEvent(QMouseEvent*)
{
    // A press that started no drag took no capture, so there is nothing to end. The parent is not
    // told, since it heard of the last drag step already.
    if (!m_editor.IsDragging()) return;
    m_editor.Release();
    ReleaseCapture();
}

void CSplineWnd::keyPressEvent(QKeyEvent* event)
{
    const int key = VirtualKeyFromQt(event->key(), event->modifiers());
    // The notification is sent here and not in OnKeyDown, so an owner that forwards keys itself
    // gets only the return value.
    if (OnKeyDown(key, event->modifiers() & Qt::ControlModifier)) NotifyParent(*this, 0);
}

CSplineColBar::CSplineColBar(QWidget* parent) : QWidget(parent), CWnd(this) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CSplineColBar::SetChannel(int channel, bool on)
{
    if (channel < 0 || channel > 3 || m_channels[channel] == on) return;
    m_channels[channel] = on;
    update();
}

COLORREF CSplineColBar::ColumnColour(int x) const
{
    auto level = [&](int spline) {
        const Kernel::CSpline& s = m_splines[spline];
        // The column number itself is the spline's input, with no scaling to the width: column 128
        // shows the result for level 128. The result is rounded and limited to 0 to 255 before it
        // becomes a byte.
        const double value = s.m_linear ? s.LinearInterpolate(x) : s.CubicInterpolate(x);
        return BYTE(std::clamp(RoundToInt(value), 0, 255));
    };
    // Grey takes precedence over the colour channels and uses the first spline for all three.
    // Otherwise a channel that is off adds 0.
    if (m_channels[3]) return RGB(level(0), level(0), level(0));
    return RGB(m_channels[0] ? level(0) : 0, m_channels[1] ? level(1) : 0, m_channels[2] ? level(2) : 0);
}

void CSplineColBar::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    if (area.isEmpty()) return;
    QPainter painter(this);
    // Only the exposed part is painted. QRect's right() is the last column inside the rectangle,
    // hence the <=.
    for (int x = area.left(); x <= area.right(); ++x) {
        painter.setPen(QColorFromRef(ColumnColour(x)));
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}
