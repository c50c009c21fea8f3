#include "src/dialogs/galleries/GalleryPainterCanvas.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

void CGalleryPainterCanvas::FillRect(const CRect& rect, COLORREF colour)
{
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                       QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CGalleryPainterCanvas::DrawBitmap(const Kernel::CBaseBitmap& bitmap, const CRect& dest)
{
    const QImage image = ToImage(bitmap);
    if (image.isNull()) return;
    m_painter.drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image);
}

void CGalleryPainterCanvas::DrawText(const CRect& rect, const std::string& text)
{
    m_painter.save();
    m_painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(text));
    m_painter.restore();
}

QImage CGalleryPainterCanvas::ToImage(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    if (!layout.IsValid() || !bitmap.HasPixels()) return {};
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const DWORD colour = Kernel::UnpackColour(bitmap.GetColourOrder(), layout, bitmap.GetBits(CPoint(x, y)));
            image.setPixel(x, y, qRgba(GetRValue(colour), GetGValue(colour), GetBValue(colour), int(colour >> 24)));
        }
    return image;
}
