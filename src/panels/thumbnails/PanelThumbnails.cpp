#include "src/panels/thumbnails/PanelThumbnails.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <algorithm>

namespace {
constexpr COLORREF kThumbCheckerLight = 0xFFFFFF;
constexpr COLORREF kThumbCheckerDark = 0xCCCCCC;
constexpr int kThumbCheckerSize = 4;

// Thumbnail pixels to document pixels.
O2DLtScale ThumbnailToDocument(const CTavrinDoc& document, CSize size)
{
    const CSize canvas = document.GetSize();
    return O2DLtScale(double(canvas.cx) / size.cx, double(canvas.cy) / size.cy);
}
} // namespace

CSize ThumbnailSizeFor(const CTavrinDoc& document, int side)
{
    side = std::max(1, side);
    return FitKeepingAspectRatio(document.GetSize(), CSize(side, side));
}

QImage QImageFromRGBLayer(const CLayer& layer)
{
    const LockedBitmap* bitmap = layer.GetBitmap();
    if (!bitmap) return {};
    const CSize size = layer.GetBounds().Size();
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    const int step = bitmap->GetBytesPerPixel();
    for (int y = 0; y < size.cy; ++y) {
        const BYTE* p = bitmap->GetBits(CPoint(0, y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.cx; ++x, p += step) out[x] = qRgb(p[2], p[1], p[0]);
    }
    return image;
}

QImage LayerThumbnail(CTavrinDoc& document, CLayer& layer, CSize size)
{
    CLayer pixels, display;
    if (!pixels.CreateBitmap(size, document.GetColourMode(), document.GetBitsPerChannel(), true) ||
        !display.CreateBitmap(size, ColourMode::RGB, 8, true))
        return {};
    display.FillChequerboard(kThumbCheckerLight, kThumbCheckerDark, kThumbCheckerSize, CPoint(0, 0));
    layer.RenderInto(pixels, ThumbnailToDocument(document, size), true);
    pixels.RenderRectInto(0, 0, size.cx, size.cy, display, 0, 0);
    return QImageFromRGBLayer(display);
}

QImage RegionThumbnail(const CTavrinDoc& document, const CRegion* region, CSize size)
{
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    if (!region) {
        image.fill(Qt::black);
        return image;
    }
    const double sx = double(document.GetWidth()) / size.cx;
    const double sy = double(document.GetHeight()) / size.cy;
    for (int y = 0; y < size.cy; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const LONG docY = LONG((y + 0.5) * sy);
        for (int x = 0; x < size.cx; ++x) {
            const BYTE grey = region->GetValueAt(CPoint(LONG((x + 0.5) * sx), docY));
            out[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}
