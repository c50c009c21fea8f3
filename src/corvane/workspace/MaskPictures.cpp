/*
 * Draws the mask panel's small pictures in code. MaskPicture paints one scene in colour and in
 * grey, lays one down as the ground, draws the other over it clipped to the painted region, then
 * adds the dashed outline and a frame. The two point functions give places inside and outside that
 * region, while MaskBrushIcon draws the button images on their own.
 */
#include "src/corvane/workspace/MaskPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace OndixCorvane {

namespace {

constexpr int kWidth = 84;
constexpr int kHeight = 56;

// The painted region: a brush stroke's blob over the scene's middle.
QPainterPath PaintedRegion()
{
    QPainterPath blob;
    blob.addEllipse(QRectF(24, 12, 36, 30));
    return blob;
}

// A small scene: sky, sun and a green hill.
QImage Scene()
{
    QImage scene(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(60, 120, 215));
    sky.setColorAt(1, QColor(190, 220, 250));
    painter.fillRect(scene.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QRectF(56, 6, 16, 16));
    painter.setBrush(QColor(70, 160, 60));
    painter.drawEllipse(QRectF(-20, 30, kWidth + 40, 60));
    return scene;
}

// Works on its own copy: the non-const scanLine detaches the shared QImage data, so the caller's
// coloured scene survives. The QRgb access relies on Scene's 32-bit format.
QImage Greyed(QImage scene)
{
    for (int y = 0; y < scene.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scene.scanLine(y));
        for (int x = 0; x < scene.width(); ++x) {
            const int grey = qGray(row[x]);
            row[x] = qRgb(grey, grey, grey);
        }
    }
    return scene;
}

} // namespace

QPixmap MaskPicture(int id)
{
    if (id != kMaskPictureSelect && id != kMaskPictureProtect) return {};
    const QImage colour = Scene();
    const QImage grey = Greyed(colour);
    const bool select = id == kMaskPictureSelect;
    QImage picture = select ? grey : colour;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(PaintedRegion());
    painter.drawImage(0, 0, select ? colour : grey);
    // The outline runs along the clip's edge, so with clipping still on its outer half would be
    // cut away.
    painter.setClipping(false);
    // The region's outline, dashed as the view draws it.
    QPen ants(Qt::white, 1, Qt::DashLine);
    painter.setPen(ants);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(PaintedRegion());
    painter.setPen(QPen(QColor(40, 40, 40)));
    // drawRect reaches one pixel past the rectangle's size, so 83 by 55 keeps the right and bottom
    // lines inside 84 by 56.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QPixmap::fromImage(picture);
}

QPoint MaskPicturePaintedPoint() { return PaintedRegion().boundingRect().center().toPoint(); }

// (8, 48) lies on the hill, left of the region, which starts at x 24.
QPoint MaskPictureUnpaintedPoint() { return QPoint(8, kHeight - 8); }

QIcon MaskBrushIcon(bool add)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(add ? QColor(80, 170, 255) : QColor(230, 90, 80));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    if (add) painter.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
    return QIcon(icon);
}

} // namespace OndixCorvane
