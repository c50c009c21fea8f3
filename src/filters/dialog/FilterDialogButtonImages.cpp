/*
 * Paints the help and restore button pictures in code, each on a fresh transparent 16 by 16 canvas
 * in the same ink.
 */
#include "src/filters/dialog/FilterDialogButtonImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kFilterButtonImageSize = 16;
const QColor kFilterButtonInk(40, 70, 140);

QImage FilterButtonCanvas()
{
    QImage image(kFilterButtonImageSize, kFilterButtonImageSize, QImage::Format_ARGB32_Premultiplied);
    // A QImage built from a size starts with uninitialised pixels, so the clearing is required.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Drawing text needs a running QGuiApplication, because fonts depend on it.
QImage FilterDialogButtonImages::Help()
{
    QImage image = FilterButtonCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kFilterButtonInk, 1.5));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, kFilterButtonImageSize, kFilterButtonImageSize), Qt::AlignCenter, "?");
    return image;
}

// Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. The arc
// starts at 135 degrees, under the arrow head, and covers 300, leaving a gap of 60.
QImage FilterDialogButtonImages::Restore()
{
    QImage image = FilterButtonCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kFilterButtonInk, 1.8, Qt::SolidLine, Qt::RoundCap));
    // Most of a circle, open at the top left, ending in an arrow head.
    painter.drawArc(QRectF(2.5, 2.5, 11, 11), 135 * 16, -300 * 16);
    QPainterPath head;
    head.moveTo(1.0, 2.5);
    head.lineTo(6.5, 3.0);
    head.lineTo(3.0, 7.5);
    head.closeSubpath();
    painter.fillPath(head, kFilterButtonInk);
    return image;
}
