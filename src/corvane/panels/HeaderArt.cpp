/*
 * Paints button faces with QPainter into transparent images, so that the button's ground shows
 * through. HeaderButtonArt picks a glyph by its enum value on a fixed square grid, with DrawPicker
 * shared by the three droppers, while TextButtonArt fits a framed text to any given size. Both
 * draw in the same ink.
 */
#include "src/corvane/panels/HeaderArt.h"

#include <QPainter>
#include <QPainterPath>

namespace OndixCorvane {

namespace {

// Side of a glyph in pixels; the coordinates below are laid out for this size and do not scale
// with it.
constexpr int kSize = 16;
const QColor kInk(220, 220, 220);

void DrawPicker(QPainter& painter, const QColor& fill)
{
    // A dropper: a slanted body ending in a tip, filled with the level it sets.
    QPainterPath body;
    body.moveTo(3, 13);
    body.lineTo(9, 7);
    body.lineTo(11, 9);
    body.lineTo(5, 15);
    body.closeSubpath();
    // The fill is painted on its own and the outline afterwards, while the painter still has no
    // brush. Setting the ink brush before drawPath would cover the level's colour.
    painter.fillPath(body, fill);
    painter.setPen(QPen(kInk, 1));
    painter.drawPath(body);
    painter.setBrush(kInk);
    painter.drawEllipse(QPointF(11.5, 4.5), 2.5, 2.5);
}

} // namespace

QImage HeaderButtonArt(HeaderButton button)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.5));
    switch (button) {
    case HeaderButton::Expand: {
        const QPointF triangle[] = {{4, 5}, {12, 5}, {8, 11}};
        painter.setBrush(kInk);
        painter.drawPolygon(triangle, 3);
        break;
    }
    case HeaderButton::Enable:
        painter.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        painter.drawLine(QPointF(8, 2), QPointF(8, 8));
        break;
    case HeaderButton::Reset:
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at the top (90) and runs 270 degrees to three o'clock, leaving the upper
        // right quarter open; the two lines make the arrow head at its start, (8, 3).
        painter.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        painter.drawLine(QPointF(8, 3), QPointF(11, 1));
        painter.drawLine(QPointF(8, 3), QPointF(11, 5));
        break;
    case HeaderButton::Delete:
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case HeaderButton::MaskNone:
    case HeaderButton::Mask:
        painter.drawRect(QRectF(2.5, 3.5, 11, 9));
        // The brush is set after the frame is drawn, so only the circle is filled and the frame
        // stays hollow.
        if (button == HeaderButton::Mask) painter.setBrush(kInk);
        painter.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        break;
    case HeaderButton::BlackPicker: DrawPicker(painter, Qt::black); break;
    case HeaderButton::GreyPicker: DrawPicker(painter, Qt::gray); break;
    case HeaderButton::WhitePicker: DrawPicker(painter, Qt::white); break;
    case HeaderButton::Target:
        // Cross hairs: a point or line taken from the image.
        painter.drawEllipse(QPointF(8, 8), 4, 4);
        painter.drawLine(QPointF(8, 1), QPointF(8, 15));
        painter.drawLine(QPointF(1, 8), QPointF(15, 8));
        break;
    }
    return image;
}

QImage TextButtonArt(const QString& text, QSize size, const QFont& font)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(255, 255, 255, 24));
    // The half pixel inset puts the one pixel pen on pixel centres: at a width of 80 the frame
    // runs from 0.5 to 79.5 and its stroke covers whole pixels up to both edges.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return image;
}

} // namespace OndixCorvane
