/*
 * Lets the user pick an HSL colour with the mouse. The base class runs the drag: press, move and
 * release ask the concrete picker's ColourAt for the colour under the point, store it and notify
 * the parent. Render paints the same mapping into m_picture, which is reused until a new colour or
 * size empties it. Picks and picture must agree, so both go through the same helpers.
 */
#include "platform/ui/dialog/ColourPickerCtrls.h"

#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/Notify.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OndixUiGdi {

namespace {

struct NMCOLOURPICK {
    NMHDR hdr;
};

QColor PickerColour(const OndixGDI::CHSLColour& colour)
{
    // GetRGB keeps red in the lowest byte: 0x0000FF becomes QColor(255, 0, 0).
    const DWORD rgb = colour.GetRGB();
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Barycentric weights of a point in a triangle.
void PickerWeights(const QPointF t[3], QPointF p, double w[3])
{
    // Each weight is 1 at its own corner, 0 on the opposite side and negative beyond it, which
    // callers read as outside.
    const double det = (t[1].y() - t[2].y()) * (t[0].x() - t[2].x()) + (t[2].x() - t[1].x()) * (t[0].y() - t[2].y());
    w[0] = ((t[1].y() - t[2].y()) * (p.x() - t[2].x()) + (t[2].x() - t[1].x()) * (p.y() - t[2].y())) / det;
    w[1] = ((t[2].y() - t[0].y()) * (p.x() - t[2].x()) + (t[0].x() - t[2].x()) * (p.y() - t[2].y())) / det;
    w[2] = 1 - w[0] - w[1];
}

// The HSL colour of weights of the pure hue, white and black.
OndixGDI::CHSLColour PickerMix(double hue, double w[3])
{
    // A drag outside the triangle brings negative weights; zeroing them and scaling the rest to a
    // sum of 1 moves the pick onto the border. The caller's array is changed.
    for (int i = 0; i < 3; ++i) w[i] = std::max(0.0, w[i]);
    const double sum = w[0] + w[1] + w[2];
    for (int i = 0; i < 3; ++i) w[i] /= sum;
    // Weights 0.5, 0.5, 0 give lightness 0.75 and span 0.5, hence saturation 1. At pure white or
    // black the span is 0, so the saturation is set to 0 rather than divided.
    const double lightness = w[0] * 0.5 + w[1];
    const double span = 1 - std::fabs(2 * lightness - 1);
    return OndixGDI::CHSLColour(hue, span > 1e-9 ? std::clamp(w[0] / span, 0.0, 1.0) : 0.0, lightness);
}

} // namespace

ColourPickerCtrl::ColourPickerCtrl(QWidget* parent) : QWidget(parent), CWnd(this) { setCursor(Qt::CrossCursor); }

void ColourPickerCtrl::SetHSLColour(const OndixGDI::CHSLColour& colour)
{
    m_colour = colour;
    m_picture = QImage();
    update();
}

void ColourPickerCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture = QImage();
}

void ColourPickerCtrl::paintEvent(QPaintEvent*)
{
    if (m_picture.size() != size()) m_picture = Render();
    QPainter(this).drawImage(0, 0, m_picture);
}

void ColourPickerCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    OndixGDI::CHSLColour colour;
    // The colour is dropped here: the call tests the point and lets the triangle picker fix the
    // part this drag works on, before Pick asks again with dragging true.
    if (!ColourAt(event->position().toPoint(), false, colour)) return;
    m_dragging = true;
    SetCapture();
    Pick(event->position().toPoint());
}

void ColourPickerCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) Pick(event->position().toPoint());
}

void ColourPickerCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    Pick(event->position().toPoint());
    m_dragging = false;
    ReleaseCapture();
}

void ColourPickerCtrl::Pick(QPoint point)
{
    OndixGDI::CHSLColour colour;
    if (!ColourAt(point, true, colour)) return;
    // Stored before the parent is told, so that a handler calling GetHSLColour gets the new
    // colour.
    SetHSLColour(colour);
    NMCOLOURPICK notice{{this, GetDlgCtrlID(), kColourPicked}};
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), LPARAM(&notice.hdr));
}

void ColourTriangleCtrl::Corners(QPointF corners[3]) const
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double inner = std::min(width(), height()) / 2.0 * 0.78;
    const double hue = m_colour.GetHue() * std::numbers::pi / 180;
    for (int i = 0; i < 3; ++i) {
        // Corner 0 points at the current hue on the ring, white lies 120 degrees further and black
        // 240, so the triangle turns with the hue. The minus below makes angles run
        // counter-clockwise although y grows downward.
        const double angle = hue + i * 2 * std::numbers::pi / 3;
        corners[i] = centre + QPointF(std::cos(angle) * inner, -std::sin(angle) * inner);
    }
}

ColourTriangleCtrl::Part ColourTriangleCtrl::PartAt(QPoint point) const
{
    const double outer = std::min(width(), height()) / 2.0 - 1;
    const double dx = point.x() - width() / 2.0, dy = point.y() - height() / 2.0;
    const double distance = std::hypot(dx, dy);
    if (distance > outer) return Part::None;
    if (distance >= outer * 0.8) return Part::Ring;
    QPointF corners[3];
    Corners(corners);
    double w[3];
    PickerWeights(corners, point, w);
    return w[0] >= 0 && w[1] >= 0 && w[2] >= 0 ? Part::Triangle : Part::None;
}

bool ColourTriangleCtrl::ColourAt(QPoint point, bool dragging, OndixGDI::CHSLColour& colour) const
{
    // Only a press chooses the part. A drag begun on the ring keeps changing the hue even while it
    // crosses the triangle, and the other way round.
    if (!dragging) m_dragPart = PartAt(point);
    if (m_dragPart == Part::Ring) {
        double hue = std::atan2(-(point.y() - height() / 2.0), point.x() - width() / 2.0) * 180 / std::numbers::pi;
        // atan2 answers -180 to 180; a point straight below the centre gives -90, which is hue
        // 270.
        if (hue < 0) hue += 360;
        colour = OndixGDI::CHSLColour(hue, m_colour.GetSat(), m_colour.GetLum());
        return true;
    }
    if (m_dragPart == Part::Triangle) {
        QPointF corners[3];
        Corners(corners);
        double w[3];
        PickerWeights(corners, point, w);
        colour = PickerMix(m_colour.GetHue(), w);
        return true;
    }
    return false;
}

QImage ColourTriangleCtrl::Render() const
{
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(palette().window().color());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = std::min(width(), height()) / 2.0 - 1;
    QConicalGradient ring(centre, 0);
    for (int step = 0; step <= 6; ++step) ring.setColorAt(step / 6.0, PickerColour(OndixGDI::CHSLColour(step * 60.0, 1, 0.5)));
    QPainterPath band;
    band.addEllipse(centre, outer, outer);
    // The path's default odd-even fill leaves this inner ellipse empty, so only the ring between
    // the two is painted.
    band.addEllipse(centre, outer * 0.8, outer * 0.8);
    painter.fillPath(band, ring);
    QPointF corners[3];
    Corners(corners);
    const QRectF bounds = QPolygonF({corners[0], corners[1], corners[2]}).boundingRect();
    for (int y = int(bounds.top()); y <= int(bounds.bottom()); ++y)
        for (int x = int(bounds.left()); x <= int(bounds.right()); ++x) {
            if (!picture.rect().contains(x, y)) continue;
            double w[3];
            PickerWeights(corners, QPointF(x, y), w);
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            picture.setPixelColor(x, y, PickerColour(PickerMix(m_colour.GetHue(), w)));
        }
    return picture;
}

bool ColourBoxCtrl::ColourAt(QPoint point, bool dragging, OndixGDI::CHSLColour& colour) const
{
    if (!dragging && !rect().contains(point)) return false;
    // Points dragged outside stick to the nearest edge. Dividing by the width keeps the hue below
    // 360: at width 360 the last column is 359.
    const double hue = std::clamp(point.x(), 0, std::max(0, width() - 1)) * 360.0 / std::max(1, width());
    const double lightness = 1 - std::clamp(point.y(), 0, std::max(0, height() - 1)) / double(std::max(1, height() - 1));
    colour = OndixGDI::CHSLColour(hue, m_colour.GetSat(), lightness);
    return true;
}

QImage ColourBoxCtrl::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            OndixGDI::CHSLColour colour;
            // Passing true skips the bounds test, which these points meet anyway.
            ColourAt(QPoint(x, y), true, colour);
            picture.setPixelColor(x, y, PickerColour(colour));
        }
    return picture;
}

} // namespace OndixUiGdi
