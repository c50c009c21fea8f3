#include "src/dialogs/controls/DialogButtonImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kButtonImageSize = 16;
const QColor kButtonInk(40, 70, 140);

// A transparent picture drawn antialiased by the function given.
template <class Draw>
QImage ButtonImage(Draw draw)
{
    QImage image(kButtonImageSize, kButtonImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

} // namespace

QImage DialogButtonImages::Help()
{
    return ButtonImage([](QPainter& painter) {
        painter.setPen(QPen(kButtonInk, 1.5));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, kButtonImageSize, kButtonImageSize), Qt::AlignCenter, "?");
    });
}

QImage DialogButtonImages::Restore()
{
    return ButtonImage([](QPainter& painter) {
        painter.setPen(QPen(kButtonInk, 1.8, Qt::SolidLine, Qt::RoundCap));
        // Most of a circle, open at the top left, ending in an arrow head.
        painter.drawArc(QRectF(2.5, 2.5, 11, 11), 135 * 16, -300 * 16);
        QPainterPath head;
        head.moveTo(1.0, 2.5);
        head.lineTo(6.5, 3.0);
        head.lineTo(3.0, 7.5);
        head.closeSubpath();
        painter.fillPath(head, kButtonInk);
    });
}

QImage DialogButtonImages::Zoom()
{
    return ButtonImage([](QPainter& painter) {
        painter.setPen(QPen(kButtonInk, 1.5));
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        painter.setPen(QPen(kButtonInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    });
}

QImage DialogButtonImages::Pan()
{
    return ButtonImage([](QPainter& painter) {
        painter.setPen(QPen(kButtonInk, 1.5));
        painter.drawLine(QPointF(8, 2), QPointF(8, 14));
        painter.drawLine(QPointF(2, 8), QPointF(14, 8));
        // An arrow head at each end, turned a quarter at a time.
        QPainterPath head;
        head.moveTo(8, 0.5);
        head.lineTo(5, 4);
        head.lineTo(11, 4);
        head.closeSubpath();
        for (int quarter = 0; quarter < 4; ++quarter) {
            painter.save();
            painter.translate(8, 8);
            painter.rotate(90.0 * quarter);
            painter.translate(-8, -8);
            painter.fillPath(head, kButtonInk);
            painter.restore();
        }
    });
}

QImage DialogButtonImages::Pipette(const QColor& drop)
{
    return ButtonImage([&drop](QPainter& painter) {
        // The bulb at the top right, the glass tube down to the tip at the bottom left.
        painter.setPen(QPen(kButtonInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(11, 5), QPointF(13.5, 2.5));
        painter.setPen(QPen(kButtonInk, 1.2));
        painter.drawLine(QPointF(8.5, 4.5), QPointF(11.5, 7.5));
        QPainterPath tube;
        tube.moveTo(10, 6);
        tube.lineTo(3.5, 12.5);
        tube.lineTo(2, 14);
        tube.lineTo(3.5, 12.5);
        painter.drawPath(tube);
        // The drop below the tip, outlined so that a white drop shows.
        painter.setBrush(drop);
        painter.drawEllipse(QRectF(0.5, 11.5, 4.5, 4.5));
    });
}
