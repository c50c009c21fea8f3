/*
 * Takes the place of a dialog placeholder and paints its colours as vertical lines, repainting
 * whenever SetColours replaces them.
 */
#include "src/filterdialogs/hue/HueColourBar.h"

#include "platform/ui/dialog/Dialog.h"

#include <QPainter>

#include <algorithm>

CHueColourBar::CHueColourBar(QWidget* parent) : QWidget(parent), CWnd(this) {}

bool CHueColourBar::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void CHueColourBar::SetColours(std::vector<DWORD> colours)
{
    m_colours = std::move(colours);
    update();
}

void CHueColourBar::paintEvent(QPaintEvent*)
{
    if (m_colours.empty() || width() <= 0) return;
    QPainter painter(this);
    const size_t count = m_colours.size();
    for (int x = 0; x < width(); ++x) {
        // Spreads the colours evenly over the width: with 360 colours on 180 pixels, x = 90 shows
        // colour 90 * 360 / 180 = 180.
        const DWORD c = m_colours[std::min(count - 1, size_t(x) * count / size_t(width()))];
        painter.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        painter.drawLine(x, 0, x, height());
    }
}
