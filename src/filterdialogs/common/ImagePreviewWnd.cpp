/*
 * Paints a bitmap, magnified about a chosen image point, over a checkerboard that shows through
 * its transparent pixels. The setters only store values and ask for a repaint; paintEvent works
 * out the visible image part, converts just that part to a QImage and scales it into place.
 */
#include "src/filterdialogs/common/ImagePreviewWnd.h"

#include <QImage>
#include <QPainter>

namespace {
// The part of an 8-bit BGRA bitmap as a QImage (other layouts show grey).
QImage PreviewImageOf(const Kernel::CBaseBitmap& bitmap, const CRect& part)
{
    QImage image(part.Width(), part.Height(), QImage::Format_ARGB32);
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    for (int y = 0; y < part.Height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const BYTE* in = bitmap.GetBits(CPoint(part.left, part.top + y));
        for (int x = 0; x < part.Width(); ++x, in += bitmap.GetBytesPerPixel()) {
            // Wider channels and layouts with fewer than three channels use the first byte of the
            // pixel for red, green and blue alike, fully opaque.
            if (layout.bitsPerChannel != 8 || layout.channels < 3) {
                out[x] = qRgb(in[0], in[0], in[0]);
                continue;
            }
            const int alpha = layout.HasAlpha() ? in[layout.alphaIndex] : 255;
            out[x] = bitmap.GetColourOrder() == Kernel::ColourOrder::RGB ? qRgba(in[0], in[1], in[2], alpha)
                                                                         : qRgba(in[2], in[1], in[0], alpha);
        }
    }
    return image;
}
} // namespace

CImagePreviewWnd::CImagePreviewWnd(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 150);
}

void CImagePreviewWnd::SetBitmaps(Kernel::CBaseBitmap* shown, Kernel::CBaseBitmap* reference, const CRect& rect)
{
    m_shown = shown;
    m_reference = reference;
    // An empty rect stands for the whole reference image. Without a reference it stays empty, and
    // paintEvent stops after the grey fill.
    m_rect = rect.IsRectEmpty() && reference ? reference->GetBounds() : rect;
    update();
}

void CImagePreviewWnd::SetCheckerboard(int square, QRgb first, QRgb second)
{
    // paintEvent steps and divides by the square size, so it must stay at least 1.
    m_square = square < 1 ? 8 : square;
    m_first = first;
    m_second = second;
    update();
}

void CImagePreviewWnd::SetZoom(int numerator, int denominator)
{
    // Both parts are kept positive because paintEvent divides by their quotient.
    m_zoomNumerator = numerator > 0 ? numerator : 1;
    m_zoomDenominator = denominator > 0 ? denominator : 1;
    update();
}

void CImagePreviewWnd::CentreOn(QPoint point)
{
    m_centre = point;
    update();
}

void CImagePreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x9F, 0x9F, 0x9F));
    if (!m_shown || !m_reference || m_rect.IsRectEmpty()) return;
    const double scale = double(m_zoomNumerator) / m_zoomDenominator;
    // The image part the window shows around the centre.
    const int wide = int(width() / scale) + 2, high = int(height() / scale) + 2;
    // Two spare pixels cover those cut by the window's edges: 200 view pixels at scale 3 give 66 +
    // 2 = 68 image pixels, starting 34 left of the centre.
    CRect part(m_centre.x() - wide / 2, m_centre.y() - high / 2, 0, 0);
    part.right = part.left + wide;
    part.bottom = part.top + high;
    // PreviewImageOf reads rows without a bounds check, so the part has to lie inside the shown
    // bitmap.
    part &= m_rect & m_shown->GetBounds();
    if (part.IsRectEmpty()) return;
    // The centre point lands in the middle of the window. In the example above, with centre 100,
    // the part starts at 66 and is drawn from (66 - 100) * 3 + 100 = -2.
    const QRectF target((part.left - m_centre.x()) * scale + width() / 2.0, (part.top - m_centre.y()) * scale + height() / 2.0,
                        part.Width() * scale, part.Height() * scale);
    // The squares are measured in view pixels, so they keep their size at every zoom.
    for (int y = int(target.top()); y < int(target.bottom()); y += m_square)
        for (int x = int(target.left()); x < int(target.right()); x += m_square)
            painter.fillRect(QRectF(x, y, m_square, m_square).intersected(target),
                             QColor::fromRgb(((x - int(target.left())) / m_square + (y - int(target.top())) / m_square) % 2
                                                 ? m_second
                                                 : m_first));
    painter.drawImage(target, PreviewImageOf(*m_shown, part));
    painter.setPen(Qt::black);
    painter.drawRect(target.adjusted(-1, -1, 0, 0));
}
