/*
 * Turns positions in a small bar into colours, for painting and for mouse picking alike. Painting,
 * dragging and releasing all go through ColourAt, which keeps the picture and the picked colour in
 * step. A press starts a drag and sends the colour to the parent window, each move sends another,
 * and the release ends the drag and runs a colour command.
 */
#include "src/panels/colour/ColourSwatchWnd.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/SunkenEdge.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/undo/core/CmdSession.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CColourSwatchWnd::CColourSwatchWnd(QWidget* parent) : QWidget(parent), CWnd(this) { setCursor(Qt::CrossCursor); }

void CColourSwatchWnd::SetKind(int kind)
{
    m_kind = kind;
    update();
}

void CColourSwatchWnd::SetColours(COLORREF first, COLORREF second)
{
    m_first = first, m_second = second;
    update();
}

// Interpolates in signed integers, so a falling channel works too: from 200 to 0, step 1 of 3
// gives 200 + (-200 / 3) = 134. Step 0 gives the first colour and step == steps exactly the
// second. A bar one pixel wide passes steps 0 and gets the first colour instead of a division by
// zero.
COLORREF CColourSwatchWnd::Blend(int step, int steps) const
{
    if (steps <= 0) return m_first & 0xFFFFFF;
    const auto channel = [&](int shift) {
        const int a = int((m_first >> shift) & 0xFF), b = int((m_second >> shift) & 0xFF);
        return COLORREF(a + (b - a) * step / steps) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

COLORREF CColourSwatchWnd::ColourAt(QPoint point) const
{
    const int w = std::max(1, width()), h = std::max(1, height());
    const int x = std::clamp(point.x(), 0, w - 1), y = std::clamp(point.y(), 0, h - 1);
    switch (m_kind) {
    case kRgbBar: {
        // Hue divides by the full width, so 360, which would repeat red, is not reached: at width
        // 180 the last column is 358. Lightness divides by h - 1 so that the last row is exactly
        // 0, black.
        const float hue = float(x) / float(w) * 360, lightness = 1 - float(y) / float(std::max(1, h - 1));
        return Kernel::HSLToRGB(hue, 1.0, lightness);
    }
    case kGreyscaleBar: {
        // The 0.5 rounds to the nearest grey: at width 101, x = 50 gives 127.5 + 0.5 = 128.
        const BYTE grey = BYTE(int(x * 255.0 / std::max(1, w - 1) + 0.5));
        return RGB(grey, grey, grey);
    }
    case kForegroundBackgroundBar: return Blend(x, w - 1);
    default: return 0xFFFFFFFF;
    }
}

void CColourSwatchWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    DrawSunkenEdge(painter, r);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (inner.isEmpty()) return;
    // Each pixel shows what a click on it picks.
    QImage picture(inner.size(), QImage::Format_RGB32);
    for (int y = 0; y < inner.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < inner.width(); ++x) {
            // The picture starts at (1, 1) inside the edge, so its offset is added to get the
            // widget coordinates that mouse events use.
            const COLORREF colour = ColourAt(inner.topLeft() + QPoint(x, y));
            row[x] = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        }
    }
    painter.drawImage(inner.topLeft(), picture);
}

void CColourSwatchWnd::Send(QPoint point, bool right)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COLOUR_CHANGED, WPARAM(ColourAt(point)), right ? 1 : 0);
}

void CColourSwatchWnd::mousePressEvent(QMouseEvent* event)
{
    const bool right = event->button() == Qt::RightButton;
    // A second button pressed during a drag is ignored, so at most one drag flag is set;
    // mouseMoveEvent relies on this when it passes m_rightDrag alone.
    if ((event->button() != Qt::LeftButton && !right) || m_leftDrag || m_rightDrag) return;
    (right ? m_rightDrag : m_leftDrag) = true;
    SetCapture();
    Send(event->position().toPoint(), right);
}

void CColourSwatchWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_leftDrag || m_rightDrag) Send(event->position().toPoint(), m_rightDrag);
}

void CColourSwatchWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const bool right = event->button() == Qt::RightButton;
    if (event->button() != Qt::LeftButton && !right) return;
    if ((right && m_rightDrag) || (!right && m_leftDrag)) {
        (right ? m_rightDrag : m_leftDrag) = false;
        if (GetCapture() == this) ReleaseCapture();
    }
    // ColourAt clamps the point, so a release outside the bar picks the nearest colour on its
    // border.
    const COLORREF colour = ColourAt(event->position().toPoint());
    // Colours concern no document: the session records no undo step.
    CmdSession session(nullptr);
    if (right) session.Execute(Kernel::CPtr<CCmd>(new CSetBackgroundColourCmd(colour)));
    else session.Execute(Kernel::CPtr<CCmd>(new CSetForegroundColourCmd(colour)));
}
