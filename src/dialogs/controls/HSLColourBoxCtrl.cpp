/*
 * Draws a hue strip and a saturation and lightness box from prebuilt bitmaps and turns mouse drags
 * into colours. LayOut must run before BuildStrip and BuildBox, which take their sizes from its
 * rectangles. Hue, saturation and lightness are the master state and m_colour is recomputed from
 * them on each pick, so dragging the box through grey or black does not lose the hue. A press
 * chooses which part is dragged, and moves and the release go through Pick to that part, which
 * repaints and notifies the parent.
 */
#include "src/dialogs/controls/HSLColourBoxCtrl.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/util/ColourValue.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kHSLBoxMargin = 3;
constexpr int kHSLStripWidth = 13;
constexpr int kHSLGap = 6;

// 0x00BBGGRR to the bitmaps' 0x00RRGGBB.
QRgb HSLBoxPixel(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

QRect HSLBoxQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

} // namespace

HSLColourBoxCtrl::HSLColourBoxCtrl(QWidget* parent) : QWidget(parent), CWnd(this), m_background(GetSysColor(COLOR_BTNFACE))
{
    setCursor(Qt::CrossCursor);
    LayOut();
    BuildStrip();
    BuildBox();
}

bool HSLColourBoxCtrl::CreateFromPlaceholder(UINT id, CDialog& parent)
{
    // Once the control has taken over the dialog item, its rectangles and bitmaps are made again
    // for the current size, since resizeEvent renews only the rectangles.
    if (!parent.SubclassDlgItem(id, *this)) return false;
    LayOut();
    BuildStrip();
    BuildBox();
    show();
    return true;
}

void HSLColourBoxCtrl::SetColour(COLORREF colour)
{
    Kernel::RGBToHSL(DWORD(colour), m_hue, m_saturation, m_lightness);
    m_colour = colour;
    BuildBox();
    repaint();
}

void HSLColourBoxCtrl::SetHSL(double hue, double saturation, double lightness)
{
    m_hue = hue, m_saturation = saturation, m_lightness = lightness;
    // ColourHSLToRGB takes lightness before saturation, the reverse of this method's own parameter
    // order; swapping them would compile silently.
    m_colour = ColourHSLToRGB(hue, lightness, saturation);
    BuildBox();
    repaint();
}

void HSLColourBoxCtrl::LayOut()
{
    const int w = width(), h = height();
    // For a 200 by 106 control the box spans x 3 to 178 and the strip 184 to 197, both y 3 to 103.
    // The lower bounds keep the box from turning inside out when the control is very small.
    m_box = CRect(kHSLBoxMargin, kHSLBoxMargin, std::max(kHSLBoxMargin, w - kHSLStripWidth - kHSLGap - kHSLBoxMargin),
                  std::max(kHSLBoxMargin, h - kHSLBoxMargin));
    m_strip = CRect(w - kHSLStripWidth - kHSLBoxMargin, kHSLBoxMargin, w - kHSLBoxMargin, std::max(kHSLBoxMargin, h - kHSLBoxMargin));
}

void HSLColourBoxCtrl::BuildStrip()
{
    const int h = std::max(1, m_strip.Height());
    m_stripBitmap = QImage(std::max(1, m_strip.Width()), h, QImage::Format_RGB32);
    for (int r = 0; r < h; ++r) {
        // Row r shows the hue r / h * 360, so row 25 of 100 is 90 degrees. Lightness and
        // saturation are fixed, so the strip never depends on the current colour.
        const QRgb pixel = HSLBoxPixel(ColourHSLToRGB(double(r) / h * 360, 0.5, 0.75));
        std::fill_n(reinterpret_cast<QRgb*>(m_stripBitmap.scanLine(r)), m_stripBitmap.width(), pixel);
    }
}

void HSLColourBoxCtrl::BuildBox()
{
    const int w = std::max(1, m_box.Width()), h = std::max(1, m_box.Height());
    // The box shows one hue: only a new hue or size needs its pixels again.
    if (m_boxHue == m_hue && m_boxBitmap.size() == QSize(w, h)) return;
    m_boxHue = m_hue;
    m_boxBitmap = QImage(w, h, QImage::Format_RGB32);
    double lightness = 0;
    for (int r = 0; r < h; ++r) {
        // Added before use, so the rows run from 1/h up to about 1 and the topmost row is not
        // quite black. Saturation does the same across the columns.
        lightness += 1.0 / h;
        auto* row = reinterpret_cast<QRgb*>(m_boxBitmap.scanLine(r));
        double saturation = 0;
        for (int c = 0; c < w; ++c) {
            saturation += 1.0 / w;
            row[c] = HSLBoxPixel(ColourHSLToRGB(m_hue, lightness, saturation));
        }
    }
}

void HSLColourBoxCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut(); // the bitmaps keep the size they were built with
}

void HSLColourBoxCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRegion outside(rect());
    outside -= HSLBoxQRect(m_box);
    outside -= HSLBoxQRect(m_strip);
    // The background is clipped to the area around the two bitmaps, so they are not painted over
    // first.
    painter.setClipRegion(outside);
    painter.fillRect(rect(), QColorFromRef(m_background));
    painter.setClipping(false);
    painter.drawImage(m_box.left, m_box.top, m_boxBitmap);
    painter.drawImage(m_strip.left, m_strip.top, m_stripBitmap);
    // Inverts the pixels beneath instead of drawing in the pen's colour, so that the markers stand
    // out on both light and dark areas.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::black);
    // Maps the hue back to a row, the inverse of PickHue: hue 90 on a strip 100 high from y 3
    // gives 28.
    const int hueY = m_strip.top + int(m_strip.Height() * m_hue / 360);
    painter.drawRect(m_strip.left - 2, hueY - 3, m_strip.Width() + 2, 6);
    painter.drawRect(m_strip.left - 1, hueY - 2, m_strip.Width(), 4);
    const int x = m_box.left + int(m_box.Width() * m_saturation), y = m_box.top + int(m_box.Height() * m_lightness);
    painter.drawRect(x - 2, y - 2, 4, 4);
}

void HSLColourBoxCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Capture keeps the drag going when the pointer leaves the control. A press in the margin or
    // gap sets neither flag, so Pick then does nothing.
    SetCapture();
    const QPoint point = event->position().toPoint();
    if (m_strip.PtInRect(CPoint(point.x(), point.y()))) m_draggingHue = true;
    else if (m_box.PtInRect(CPoint(point.x(), point.y()))) m_draggingBox = true;
    Pick(point);
}

void HSLColourBoxCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (GetCapture() == this) Pick(event->position().toPoint());
}

void HSLColourBoxCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (GetCapture() == this) ReleaseCapture();
    // The release position is picked as well, so the flags may be cleared only afterwards.
    Pick(event->position().toPoint());
    m_draggingHue = m_draggingBox = false;
}

void HSLColourBoxCtrl::Pick(QPoint point)
{
    if (m_draggingHue) PickHue(point);
    else if (m_draggingBox) PickBox(point);
}

void HSLColourBoxCtrl::PickBox(QPoint point)
{
    // The right edge is included in the clamp so that full saturation can be reached: in a box
    // from 3 to 178, x 38 gives 35 / 175 = 0.2 and x 178 or beyond gives 1.
    m_saturation = double(std::clamp(int(point.x()), int(m_box.left), int(m_box.right)) - m_box.left) / std::max(1, m_box.Width());
    m_lightness = double(std::clamp(int(point.y()), int(m_box.top), int(m_box.bottom)) - m_box.top) / std::max(1, m_box.Height());
    m_colour = ColourHSLToRGB(m_hue, m_lightness, m_saturation);
    // The hue has not changed, so the bitmap stays valid. The extra 3 pixels cover a marker
    // overlapping the box's edge.
    repaint(HSLBoxQRect(m_box).adjusted(-3, -3, 3, 3));
    NotifyPick();
}

void HSLColourBoxCtrl::PickHue(QPoint point)
{
    m_hue = double(std::clamp(int(point.y()), int(m_strip.top), int(m_strip.bottom)) - m_strip.top) / std::max(1, m_strip.Height()) * 360;
    m_colour = ColourHSLToRGB(m_hue, m_lightness, m_saturation);
    // The box bitmap shows a single hue and must be rebuilt before the repaint.
    BuildBox();
    repaint();
    NotifyPick();
}

void HSLColourBoxCtrl::NotifyPick()
{
    // The record lives on the stack, so a parent must copy what it wants to keep beyond the call.
    NMHSLCOLOURBOX notice{{this, GetDlgCtrlID(), kHSLBoxPicked}, m_colour, m_hue, m_saturation, m_lightness};
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), LPARAM(&notice.hdr));
}
