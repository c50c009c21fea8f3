/*
 * Renders a document to a QImage in two stages: the visible layers are flattened in the document's
 * own colour mode and depth, then drawn over a checkerboard in 8-bit RGB, whose bytes are copied
 * out. A transform without an inverse or a failed bitmap gives a null image.
 */
#include "src/view/navigator/DocumentPicture.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"

namespace {

constexpr COLORREF kCheckerLight = 0xFFFFFF;
constexpr COLORREF kCheckerDark = 0xC8C8C8;
constexpr int kCheckerSize = 8;

} // namespace

QImage RenderDocumentPicture(CTavrinDoc& document, const CRect& rect, const O2DLtGeneral& docToThumbnail)
{
    O2DLtBase thumbnailToDoc;
    if (!docToThumbnail.GetInverse(thumbnailToDoc)) return {};
    CLayer pixels, display;
    if (!pixels.CreateBitmap(rect.Size(), document.GetColourMode(), document.GetBitsPerChannel(), true) ||
        !display.CreateBitmap(rect.Size(), ColourMode::RGB, 8, true))
        return {};
    // Both layers are moved to the rectangle's place in the window, because the transform and the
    // rectangle drawn below use those coordinates.
    pixels.Offset(rect.TopLeft());
    display.Offset(rect.TopLeft());
    display.FillChequerboard(kCheckerLight, kCheckerDark, kCheckerSize, CPoint(0, 0));
    CDocumentFlattener(&document).DrawVisibleLayersTransformed(pixels, thumbnailToDoc, true);
    pixels.RenderRectInto(rect.left, rect.top, rect.Width(), rect.Height(), display, rect.left, rect.top);
    const LockedBitmap* bitmap = display.GetBitmap();
    QImage image(rect.Width(), rect.Height(), QImage::Format_RGB32);
    const int step = bitmap->GetBytesPerPixel();
    for (int y = 0; y < rect.Height(); ++y) {
        const BYTE* p = bitmap->GetBits(CPoint(0, y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The bitmap stores blue, green, red, while qRgb takes red first.
        for (int x = 0; x < rect.Width(); ++x, p += step) out[x] = qRgb(p[2], p[1], p[0]);
    }
    return image;
}

