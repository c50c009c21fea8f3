/*
 * Carries out the gallery items' drawing calls on a QPainter owned by the caller, turning
 * rectangles, colours and bitmaps into their Qt forms.
 */
#include "src/dialogs/galleries/GalleryPainterCanvas.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/ui/BitmapImage.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

void CGalleryPainterCanvas::FillRect(const CRect& rect, COLORREF colour)
{
    // A COLORREF holds red in its lowest byte, unlike Qt's packed colours, so the components are
    // passed one by one.
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                       QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CGalleryPainterCanvas::DrawBitmap(const Kernel::CBaseBitmap& bitmap, const CRect& dest)
{
    const QImage image = ToImage(bitmap);
    // A bitmap without pixels or layout gives a null image and draws nothing.
    if (image.isNull()) return;
    // The image is scaled to fill dest, without keeping its proportions.
    m_painter.drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image);
}

void CGalleryPainterCanvas::DrawText(const CRect& rect, const std::string& text)
{
    // Save and restore keep the font change from reaching later drawing with the same painter.
    m_painter.save();
    m_painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(text));
    m_painter.restore();
}

QImage CGalleryPainterCanvas::ToImage(const Kernel::CBaseBitmap& bitmap)
{
    return BitmapToImage(bitmap);
}
