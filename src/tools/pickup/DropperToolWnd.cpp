/*
 * Shows a sampled colour beside the pointer as a small square with its values written below.
 * ShowColourAt stores the colour, asks for a repaint and places the window; paintEvent later draws
 * the stored colour through Render, which gets its text from Readout. Render and Readout are
 * static and use no window state, so they also work on a plain image or value.
 */
#include "src/tools/pickup/DropperToolWnd.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>

DropperToolWnd::DropperToolWnd(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), CWnd(this)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Bitmap Preview"));
    // Render takes its layout from the image size, and paintEvent makes that image as large as the
    // window.
    setFixedSize(kSide, kSide);
}

void DropperToolWnd::ShowColourAt(DWORD colour, QPoint screenPoint)
{
    m_colour = colour;
    update();
    // Moved before it is shown, so that it does not first appear at its old place.
    move(screenPoint + QPoint(kPointerOffset, kPointerOffset));
    if (!isVisible()) show();
    raise();
}

std::string DropperToolWnd::Readout(DWORD colour)
{
    // Rounds alpha * 100 / 255 in integers: 128 gives 25855 / 510 = 50, 2 gives 655 / 510 = 1, and
    // 255 gives 100.
    const int opacity = int(((colour >> 24) * 200 + 255) / 510);
    char text[48];
    std::snprintf(text, sizeof text, "R:%d G:%d B:%d O:%d", int(colour & 0xFF), int((colour >> 8) & 0xFF),
                  int((colour >> 16) & 0xFF), opacity);
    return text;
}

void DropperToolWnd::Render(QImage& image, DWORD colour)
{
    QPainter painter(&image);
    const QRect client(0, 0, image.width(), image.height());
    painter.fillRect(client, QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 the right and bottom edges would fall outside the image.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    // The white label band across the bottom, framed in black, with the values centred.
    const QRect label(0, client.height() - kLabelHeight, client.width(), kLabelHeight);
    painter.setBrush(Qt::white);
    painter.drawRect(label.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(Readout(colour)));
}

void DropperToolWnd::paintEvent(QPaintEvent*)
{
    // Drawn off screen and copied in one step.
    QImage face(size(), QImage::Format_RGB32);
    Render(face, m_colour);
    QPainter(this).drawImage(0, 0, face);
}
