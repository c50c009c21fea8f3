/*
 * Flattens the document and draws the result as a single image, sharing the pixels when their
 * layout permits and converting them otherwise. Nothing is drawn when flattening yields no pixels.
 */
#include "src/print/publishpdf/PDFRenderer.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/BitmapImage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"

#include <QImage>

void CPDFRenderer::Render(OndixGDI::CRenderContext& rc)
{
    // Held until the drawing is done, since the QImage below may only point into these pixels.
    const Kernel::CPtr<LockedBitmap> flattened = CDocumentFlattener(&m_document).FlattenOnWhite(false, true);
    if (!flattened || !flattened->HasPixels()) return;
    const LockedBitmap& bitmap = *flattened;
    const int width = bitmap.Width(), height = bitmap.Height();
    // The distance between rows is measured because they may be padded or run upwards. A single
    // row has no second one to measure, so four bytes a pixel are assumed.
    const qsizetype stride = height > 1 ? bitmap.GetRow(1) - bitmap.GetRow(0) : qsizetype(width) * 4;
    // Rows of blue-first 32-bit pixels are shown in place; any other layout is converted.
    const bool inPlace = bitmap.GetBitsPerPixel() == 32 && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR && stride > 0;
    const QImage picture = inPlace ? QImage(bitmap.GetRow(0), width, height, stride, QImage::Format_RGB32) : BitmapToImage(bitmap);
    rc.DrawImage(picture, CRect(0, 0, width, height));
}
