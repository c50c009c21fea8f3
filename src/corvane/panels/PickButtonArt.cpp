/*
 * Draws button pictures with QPainter instead of loading them from resources. One function paints
 * a 32 by 32 picture with real transparency for a single button; the other paints a strip of eight
 * arrows that relies on a key colour. Coordinates are pixels with y growing downwards.
 */
#include "src/corvane/panels/PickButtonArt.h"

#include <QPainter>

#include <tuple>

namespace OndixCorvane {

namespace {
constexpr int kPickArtSize = 32;
const QColor kPickArtInk(220, 220, 220);
} // namespace

QImage PickButtonArt(PickButton button)
{
    QImage image(kPickArtSize, kPickArtSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kPickArtInk, 2));
    const QPointF centre(kPickArtSize / 2.0, kPickArtSize / 2.0);
    switch (button) {
    case PickButton::Origin:
        painter.drawEllipse(centre, 9, 9);
        painter.drawLine(QPointF(16, 3), QPointF(16, 29));
        painter.drawLine(QPointF(3, 16), QPointF(29, 16));
        break;
    case PickButton::Rectangle:
        // Replaces the solid pen set above with a dashed one of the same ink and width.
        painter.setPen(QPen(kPickArtInk, 2, Qt::DashLine));
        painter.drawRect(QRectF(5, 8, 22, 16));
        break;
    case PickButton::AngleDistance:
        painter.drawLine(QPointF(6, 26), QPointF(24, 8));
        painter.setBrush(kPickArtInk);
        painter.drawEllipse(QPointF(6, 26), 2.5, 2.5);
        painter.drawRect(QRectF(21, 5, 6, 6));
        break;
    case PickButton::Offset:
        painter.drawLine(QPointF(16, 4), QPointF(16, 28));
        painter.drawLine(QPointF(4, 16), QPointF(28, 16));
        // Each entry is an arrow's tip and the ends of its two barbs. The upper tip at (16, 4) has
        // barbs to (12, 9) and (20, 9).
        for (const auto& [tip, a, b] : {std::tuple{QPointF(16, 4), QPointF(12, 9), QPointF(20, 9)},
                                        std::tuple{QPointF(16, 28), QPointF(12, 23), QPointF(20, 23)},
                                        std::tuple{QPointF(4, 16), QPointF(9, 12), QPointF(9, 20)},
                                        std::tuple{QPointF(28, 16), QPointF(23, 12), QPointF(23, 20)}}) {
            painter.drawLine(tip, a);
            painter.drawLine(tip, b);
        }
        break;
    }
    return image;
}

QImage DirectionArrows(bool selected)
{
    constexpr int kArrow = 16;
    QImage strip(8 * kArrow, kArrow, QImage::Format_RGB32);
    // Antialiasing stays off in this function: blended edge pixels would no longer equal the key
    // colour and would show as a magenta fringe.
    strip.fill(QColor(255, 0, 255));
    QPainter painter(&strip);
    painter.setPen(QPen(selected ? QColor(255, 255, 255) : QColor(90, 90, 90), 2));
    for (int i = 0; i < 8; ++i) {
        painter.save();
        // Moves the origin to the middle of the cell, x 40 for arrow 2. Saving and restoring keeps
        // one arrow's shift and turn from adding to the next.
        painter.translate(i * kArrow + kArrow / 2.0, kArrow / 2.0);
        // The arrow is drawn pointing right and positive angles turn clockwise, so 0 gives -90
        // (up), 2 gives 0 (right) and 4 gives 90 (down).
        painter.rotate(-90.0 + 45.0 * i);
        painter.drawLine(QPointF(-6, 0), QPointF(6, 0));
        painter.drawLine(QPointF(6, 0), QPointF(2, -4));
        painter.drawLine(QPointF(6, 0), QPointF(2, 4));
        painter.restore();
    }
    return strip;
}

} // namespace OndixCorvane
