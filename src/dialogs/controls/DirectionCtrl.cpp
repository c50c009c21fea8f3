/*
 * Runs two small controls: a picker that turns clicks and drags into one of eight directions, and
 * a colour strip painted column by column. In the picker a left press starts tracking, moves
 * update m_direction, and the release tells the parent, which so hears once per drag. The strip
 * passes mouse moves on to its parent and works out its colours from the public mode fields and
 * the last SetHsl.
 */
#include "src/dialogs/controls/DirectionCtrl.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/controls/DirectionGeometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPictureSize = 16;

QImage MaskedStrip(const QImage& strip)
{
    // The ARGB32 copy has an alpha per pixel, so writing 0 makes a pixel transparent. Only exact
    // magenta matches, whatever its alpha.
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) image.setPixel(x, y, 0);
    return image;
}

COLORREF HslColour(double hue, double saturation, double lightness)
{
    int red = 0, green = 0, blue = 0;
    Kernel::HSLToRGB(int(hue) % 360, int(std::lround(std::clamp(saturation, 0.0, 1.0) * 255)),
                     int(std::lround(std::clamp(lightness, 0.0, 1.0) * 255)), red, green, blue);
    return RGB(BYTE(red), BYTE(green), BYTE(blue));
}

} // namespace

OUIDirectionCtrl::OUIDirectionCtrl(QWidget* parent) : QWidget(parent), CWnd(this) { setAttribute(Qt::WA_OpaquePaintEvent); }

void OUIDirectionCtrl::LoadImages(const QImage& normal, const QImage& selected)
{
    m_normal = MaskedStrip(normal);
    m_selected = MaskedStrip(selected);
    update();
}

void OUIDirectionCtrl::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    // The widget is marked opaque, so Qt clears nothing behind it and the whole buffer must be
    // filled first.
    buffer.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColorFromRef(GetSysColor(COLOR_BTNFACE)));
    QPainter painter(&buffer);
    for (int i = 0; i < 8; ++i) {
        const CPoint at = DirectionPictureOrigin(i, CSize(width(), height()));
        const QRect source(i * kPictureSize, 0, kPictureSize, kPictureSize);
        if (i == m_direction) {
            painter.drawImage(QPoint(at.x, at.y), m_selected, source);
        } else {
            painter.drawImage(QPoint(at.x, at.y), m_normal, source);
            painter.fillRect(QRect(at.x, at.y, kPictureSize, kPictureSize),
                             QColor((palette().color(QPalette::Highlight).rgb() & 0xFFFFFF) | 0x80000000u));
        }
    }
    painter.end();
    QPainter(this).drawImage(0, 0, buffer);
}

void OUIDirectionCtrl::TakeDirection(const QPointF& point)
{
    m_direction = DirectionFromPoint(CPoint(int(point.x()), int(point.y())), CSize(width(), height()));
    update();
}

void OUIDirectionCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_tracking) return;
    m_tracking = true;
    SetCapture();
    TakeDirection(event->position());
}

void OUIDirectionCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tracking) TakeDirection(event->position());
}

void OUIDirectionCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_tracking) return;
    // Tracking and capture end before the parent is told, so its handler finds the picker idle
    // with the final m_direction.
    m_tracking = false;
    ReleaseCapture();
    NotifyParent(*this, 0);
}

OUIHSVBarWnd::OUIHSVBarWnd(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void OUIHSVBarWnd::SetHsl(int hue, double saturation, double lightness)
{
    m_hue = WrapBarHue(hue);
    m_saturation = saturation;
    m_lightness = lightness;
    repaint();
}

COLORREF OUIHSVBarWnd::ColumnColour(int column) const
{
    // Adjustments of -100, 0 and 100 give lightness 0, 0.5 and 1.
    const double lightness = m_lightness / 200 + 0.5;
    if (m_uniform) return HslColour(m_hue, m_saturation / 100, lightness);
    if (width() <= 0) return 0;
    if (m_colourTable) return m_colourTable[std::clamp(int(360.0 / width() * column), 0, 359)];
    // In a bar 360 wide with m_hue 100, column 300 gives 400, which wraps to 40.
    double hue = 360.0 / width() * column + m_hue;
    if (hue > 360) hue -= 360;
    // Saturation is a change from full here: -40 gives 0.6, and above 0 HslColour clamps it to 1.
    // The uniform colour uses it as a plain percentage instead.
    return HslColour(hue, m_saturation / 100 + 1, lightness);
}

void OUIHSVBarWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int x = 0; x < width(); ++x) {
        painter.setPen(QColorFromRef(ColumnColour(x)));
        painter.drawLine(x, 0, x, height() - 1);
    }
}

void OUIHSVBarWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Both coordinates are cut to 16 bits, x in the low word, so -1 during a drag past the left
    // edge arrives as 65535 unless read as signed.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(WORD(at.x()), WORD(at.y()))));
}
