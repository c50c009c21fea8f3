/*
 * Draws the small pictures that panels show for layers, frames, whole documents, colour channels,
 * regions and paths. Layers, frames and documents share one route: a callback draws scaled content
 * on a transparent layer, which is laid over a chequerboard and converted to a QImage. Paths are
 * drawn on white, and regions are sampled pixel by pixel. Where a bitmap cannot be made, the
 * result is a null QImage, which callers have to expect.
 */
#include "src/panels/thumbnails/PanelThumbnails.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr COLORREF kThumbCheckerLight = 0xFFFFFF;
constexpr COLORREF kThumbCheckerDark = 0xCCCCCC;
constexpr int kThumbCheckerSize = 4;

// Thumbnail pixels to document pixels.
O2DLtScale ThumbnailToDocument(const CTavrinDoc& document, CSize size)
{
    // Each axis has its own scale, since rounding the thumbnail's size can make them differ
    // slightly. For a 40 by 20 document at 56 by 28 both are about 0.71. Neither side of size may
    // be zero.
    const CSize canvas = document.GetSize();
    return O2DLtScale(double(canvas.cx) / size.cx, double(canvas.cy) / size.cy);
}
} // namespace

CSize ThumbnailSizeFor(const CTavrinDoc& document, int side)
{
    // A row height of 8 or less would otherwise leave a side of zero or below.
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
        // The pointer is fetched anew for each row, so padding at the end of a row does no harm.
        const BYTE* p = bitmap->GetBits(CPoint(0, y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (step == 4) {
            // Blue, green, red and a fourth byte: in memory a QRgb with the fourth byte for
            // alpha (the processor is little-endian), made opaque.
            static_assert(std::endian::native == std::endian::little);
            for (int x = 0; x < size.cx; ++x, p += 4) {
                QRgb pixel;
                // memcpy reads the four bytes without asking for an aligned address.
                std::memcpy(&pixel, p, 4);
                out[x] = pixel | 0xFF000000u;
            }
            continue;
        }
        // Other formats need at least three bytes per pixel, in the order blue, green, red.
        for (int x = 0; x < size.cx; ++x, p += step) out[x] = qRgb(p[2], p[1], p[0]);
    }
    return image;
}

namespace {
// What draw puts on a transparent layer in the document's format, over the chequerboard.
template <class Draw>
QImage OnChequerboard(const CTavrinDoc& document, CSize size, const Draw& draw)
{
    // The content is drawn in the document's own colour mode and depth, while display is 8-bit
    // RGB, the form QImageFromRGBLayer reads.
    CLayer pixels, display;
    if (!pixels.CreateBitmap(size, document.GetColourMode(), document.GetBitsPerChannel(), true) ||
        !display.CreateBitmap(size, ColourMode::RGB, 8, true))
        return {};
    display.FillChequerboard(kThumbCheckerLight, kThumbCheckerDark, kThumbCheckerSize, CPoint(0, 0));
    draw(pixels, ThumbnailToDocument(document, size));
    // The chequerboard is already in display, so it shows through wherever draw left pixels
    // transparent.
    pixels.RenderRectInto(0, 0, size.cx, size.cy, display, 0, 0);
    return QImageFromRGBLayer(display);
}
} // namespace

QImage LayerThumbnail(CTavrinDoc& document, CLayer& layer, CSize size)
{
    return OnChequerboard(document, size,
                          [&](CLayer& pixels, const O2DLtBase& toDocument) { layer.RenderInto(pixels, toDocument, true); });
}

QImage DocumentThumbnail(CTavrinDoc& document, CSize size)
{
    return OnChequerboard(document, size, [&](CLayer& pixels, const O2DLtBase& toDocument) {
        CDocumentFlattener(&document).DrawVisibleLayersTransformed(pixels, toDocument, true);
    });
}

QImage FrameThumbnail(CTavrinDoc& document, CFrame* frame, CSize size)
{
    return OnChequerboard(document, size, [&](CLayer& pixels, const O2DLtBase& toDocument) {
        CDocumentFlattener(&document).DrawFrame(frame, &pixels, toDocument);
    });
}

QImage ColourChannelThumbnail(const QImage& picture, int channel, bool inColour)
{
    // A separate image to write to: scanLine detaches shared data, so the caller's picture stays
    // unchanged.
    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Channels count from 0 for red. For (200, 100, 50) and channel 1 the result is (0,
            // 100, 0) in colour and (100, 100, 100) in grey.
            int rgb[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            for (int other = 0; other < 3; ++other)
                if (other != channel) rgb[other] = inColour ? 0 : rgb[channel];
            row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return result;
}

QImage RegionThumbnail(const CTavrinDoc& document, const CRegion* region, CSize size)
{
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    // No region gives the same black as a region whose values are all zero.
    if (!region) {
        image.fill(Qt::black);
        return image;
    }
    const double sx = double(document.GetWidth()) / size.cx;
    const double sy = double(document.GetHeight()) / size.cy;
    for (int y = 0; y < size.cy; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Adding a half samples the middle of each thumbnail pixel. With 400 document pixels over
        // 50, the scale is 8: the first sample falls at 4 and the last at 396, inside the
        // document.
        const LONG docY = LONG((y + 0.5) * sy);
        for (int x = 0; x < size.cx; ++x) {
            const BYTE grey = region->GetValueAt(CPoint(LONG((x + 0.5) * sx), docY));
            out[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

QImage PathThumbnail(const CTavrinDoc& document, const CPath* path, CSize size)
{
    CLayer picture;
    if (!picture.CreateBitmap(size, ColourMode::RGB, 8, false)) return {};
    picture.FillColour(0xFFFFFF, 100, nullptr, 7);
    // A null path leaves the plain white picture, so a row without a path still has a thumbnail of
    // the right size.
    if (path)
        if (WinPaintContext* context = picture.GetPaintContext())
            path->DrawOutline(*context, ThumbnailToDocument(document, size));
    return QImageFromRGBLayer(picture);
}
