/*
 * Paints a hue strip with four triangular markers below it and turns mouse input into marker
 * moves. A left press picks the nearest marker, which follows the mouse until release, and each
 * move goes through MoveMarker, which notifies the parent. SetRange only stores and repaints, so
 * the owner can update the bar without getting a notice back.
 */
#include "src/filterdialogs/hue/HueRangeBar.h"

#include "platform/ui/dialog/Dialog.h"
#include "src/filterdialogs/hue/HueRanges.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

CHueRangeBar::CHueRangeBar(QWidget* parent) : QWidget(parent), CWnd(this) {}

bool CHueRangeBar::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void CHueRangeBar::SetRange(const std::array<int, 4>& values)
{
    m_values = values;
    update();
}

void CHueRangeBar::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

int CHueRangeBar::HitTest(int hue) const
{
    int best = 0, bestDistance = 360;
    for (int marker = 0; marker < 4; ++marker) {
        const int d = std::abs(m_values[size_t(marker)] - hue) % 360;
        // Takes the shorter way round the circle: from 350 to 10 the difference is 340, so the
        // distance is 360 - 340 = 20.
        const int distance = std::min(d, 360 - d);
        if (distance < bestDistance) best = marker, bestDistance = distance;
    }
    return best;
}

void CHueRangeBar::MoveMarker(int marker, int hue)
{
    if (marker < 0 || marker > 3) return;
    // Wraps any hue into 0..359, negative ones included: -10 becomes 350 and 360 becomes 0.
    m_values[size_t(marker)] = (hue % 360 + 360) % 360;
    update();
    // The notice lives on the stack, so a receiver must copy the values before it returns.
    NMHUERANGE notice;
    notice.hdr = {this, GetDlgCtrlID(), kChanged};
    notice.values = m_values;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, 0, LPARAM(&notice.hdr));
}

// Clamping lets a drag run past either end of the bar, and the result stays below 360: on 180
// pixels the last one gives 179 * 360 / 180 = 358.
int CHueRangeBar::HueAt(int x) const { return width() > 0 ? std::clamp(x, 0, width() - 1) * 360 / width() : 0; }

void CHueRangeBar::paintEvent(QPaintEvent*)
{
    if (width() <= 0) return;
    QPainter painter(this);
    const int strip = height() / 2;
    for (int x = 0; x < width(); ++x) {
        // Zero saturation turns the strip grey while the bar is disabled.
        const DWORD c = HueRanges::HslColour(HueAt(x), m_enabled ? 255 : 0, 127);
        painter.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        painter.drawLine(x, 0, x, strip);
    }
    painter.setBrush(m_enabled ? Qt::black : Qt::gray);
    for (int marker = 0; marker < 4; ++marker) {
        const int x = m_values[size_t(marker)] * width() / 360;
        painter.drawPolygon(QPolygon({QPoint(x, strip), QPoint(x - 4, height() - 1), QPoint(x + 4, height() - 1)}));
    }
}

void CHueRangeBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) return;
    const int hue = HueAt(int(event->position().x()));
    m_active = HitTest(hue);
    MoveMarker(m_active, hue);
}

void CHueRangeBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_active >= 0) MoveMarker(m_active, HueAt(int(event->position().x())));
}

void CHueRangeBar::mouseReleaseEvent(QMouseEvent*) { m_active = -1; }
