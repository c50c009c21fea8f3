/*
 * Paints the session's picture centred on dark grey, choosing it afresh at each paint. If there is
 * no picture, or its layout cannot be converted, the grey background is all that shows.
 */
#include "src/corvane/workspace/SessionPreview.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

#include <QPainter>

namespace OndixCorvane {

namespace {

// A 32-bit BGRA or 24-bit BGR picture as a Qt image; a null image for other layouts.
QImage ToImage(const LockedBitmap& bitmap)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    // Pictures with 16 bits a channel take 6 or 8 bytes a pixel and so end here too. For 4-byte
    // pixels the alpha is dropped.
    if (bytes != 3 && bytes != 4) return {};
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* row = bitmap.GetRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) out[x] = qRgb(row[x * bytes + 2], row[x * bytes + 1], row[x * bytes]);
    }
    return image;
}

} // namespace

SessionPreview::SessionPreview(Corvane& session, QWidget* parent) : QWidget(parent), m_session(session) {}

void SessionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
    const PhotoResource* image = m_session.GetCurrentResource();
    const LockedBitmap* shown = m_session.GetTargetBitmap();
    if (!shown && image) shown = image->GetOriginalImage();
    if (!shown) return;
    const QImage picture = ToImage(*shown);
    if (picture.isNull()) return;
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    // A 600 x 300 picture in a 300 x 200 area is fitted to 300 x 150 and drawn at (0, 25).
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture);
}

} // namespace OndixCorvane
