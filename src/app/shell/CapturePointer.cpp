#include "src/app/shell/CapturePointer.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace {

// The cursor the program shows at the pointer: the application's override, else the one of
// the widget under it.
QCursor CurrentCursor()
{
    if (const QCursor* override = QGuiApplication::overrideCursor()) return *override;
    if (const QWidget* under = QApplication::widgetAt(QCursor::pos())) return under->cursor();
    return QCursor(Qt::ArrowCursor);
}

// The standard arrow, its tip the hot spot: white with a black outline.
void DrawArrow(QPainter& painter, QPoint hotSpot)
{
    static const QPolygon kArrow({{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}});
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawPolygon(kArrow.translated(hotSpot));
}

} // namespace

void DrawPointer(QImage& picture, QPoint hotSpot)
{
    if (picture.isNull()) return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    const QCursor cursor = CurrentCursor();
    if (const QPixmap bitmap = cursor.pixmap(); !bitmap.isNull())
        painter.drawPixmap(hotSpot - cursor.hotSpot(), bitmap);
    else
        DrawArrow(painter, hotSpot);
}
