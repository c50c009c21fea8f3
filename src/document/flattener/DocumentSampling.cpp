// What sampling reads of a document: canvas-sized source bitmaps and averaged colours.
#include "src/document/flattener/DocumentFlattener.h"

#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include <array>

namespace {
// A canvas-sized bitmap of the layout filled with the colour; the part of the source that
// lies on the canvas copied in at its document place.
Kernel::CPtr<LockedBitmap> CanvasCopy(CSize canvas, int bitsPerPixel, int colourOrder, DWORD fill,
                                      const LockedBitmap& source, CPoint place)
{
    Kernel::CPtr<LockedBitmap> copy(new CMemoryBitmap);
    // The fill is laid down before the copy, so it survives wherever the source doesn't reach.
    if (!copy->CreateBitmap(canvas.cx, canvas.cy, bitsPerPixel, colourOrder, 0, true, fill)) return nullptr;
    copy->BitBlt(place.x, place.y, source.Width(), source.Height(), &source, 0, 0);
    return copy;
}

// Layer bitmaps per colour mode: RGB four channels, greyscale two, CMYK five.
int LayerChannels(int colourMode)
{
    // The count times the bits per channel gives the bits per pixel: CMYK at 16 bits is 5 * 16 =
    // 80.
    switch (colourMode) {
    case ColourMode::CMYK: return 5;
    case ColourMode::Greyscale: return 2;
    default: return 4;
    }
}
} // namespace

Kernel::CPtr<LockedBitmap> CDocumentFlattener::GetSourceBitmap(bool merged) const
{
    if (!m_document) return nullptr;
    // The mask is tested first, so while a mask is being edited it is the source even when the
    // merged picture was asked for.
    if (EditTarget::IsMaskTarget(m_document->GetEditTarget())) return CopyEditTargetToCanvas();
    if (merged) return FlattenToBitmap();
    const CLayer* active = m_document->GetActiveLayer();
    // The bounds must match in place as well as size, since callers read the result in canvas
    // coordinates. The result is the layer's bitmap itself and not a copy, so writing to it
    // changes the layer.
    if (active && active->GetBitmap() && active->GetBounds() == m_document->GetCanvasRect())
        return Kernel::CPtr<LockedBitmap>(active->GetBitmap());
    return CopyLayerToCanvas(active);
}

Kernel::CPtr<LockedBitmap> CDocumentFlattener::CopyEditTargetToCanvas() const
{
    if (!m_document || !m_document->GetActiveLayer()) return nullptr;
    const LockedBitmap* edited = m_document->GetEditBitmap();
    const CRegion* region = m_document->GetEditTargetRegion();
    if (!edited || !region) return nullptr;
    // The multiplication repeats the default value in three bytes, so the fill doesn't depend on
    // which colour byte is read: 128 becomes 0x808080 and 255 becomes 0xFFFFFF.
    return CanvasCopy(m_document->GetSize(), edited->GetBitsPerPixel(), edited->GetColourOrder(),
                      0x010101u * region->GetDefaultValue(), *edited, m_document->GetEditTargetBounds().TopLeft());
}

Kernel::CPtr<LockedBitmap> CDocumentFlattener::CopyLayerToCanvas(const CLayer* layer) const
{
    if (!m_document || !layer || !layer->GetBitmap()) return nullptr;
    const int mode = m_document->GetColourMode();
    const int order = mode == ColourMode::RGB ? Kernel::ColourOrder::BGR
                      : mode == ColourMode::CMYK ? Kernel::ColourOrder::CMYK
                                                 : Kernel::ColourOrder::GreyAlpha;
    // The top byte of the fill is 0, which makes the uncovered canvas transparent though its
    // colour is white.
    return CanvasCopy(m_document->GetSize(), LayerChannels(mode) * m_document->GetBitsPerChannel(), order, 0xFFFFFF,
                      *layer->GetBitmap(), layer->GetTopLeft());
}

// The callers check the document and n first. The corner is the point less n / 2 rounded down: for
// the point (5, 5), n = 3 covers 4 to 6 with the point in the middle, and n = 2 covers 4 to 5 with
// the point at the lower right.
std::unique_ptr<CLayer> CDocumentFlattener::NewSampleSquare(CPoint point, int n) const
{
    std::unique_ptr<CLayer> square =
        NewLayer(CSize(n, n), m_document->GetColourMode(), m_document->GetBitsPerChannel(), true);
    if (square) square->MoveTo(CPoint(point.x - n / 2, point.y - n / 2));
    return square;
}

DWORD CDocumentFlattener::AverageOf(const CLayer& square, int n) const
{
    // Only the pixels on the canvas count; colours are weighted by their alpha so that a
    // transparent pixel lends the average no colour.
    const CRect area = CRect(square.GetTopLeft(), CSize(n, n)) & m_document->GetCanvasRect();
    // A square wholly off the canvas ends here, which also keeps count below from being zero.
    if (area.IsRectEmpty()) return 0;
    std::array<std::uint64_t, 3> weighted{};
    std::uint64_t alphaSum = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const DWORD pixel = square.GetPixelAt(CPoint(x, y));
            const std::uint64_t alpha = pixel >> 24;
            alphaSum += alpha;
            // Each colour byte is multiplied by its pixel's alpha and divided by the alpha sum
            // later; 64-bit sums leave room for large squares.
            for (int byte = 0; byte < 3; ++byte) weighted[size_t(byte)] += alpha * ((pixel >> (8 * byte)) & 0xFF);
        }
    }
    // With no alpha there is no colour to average, and the division by alphaSum must not be
    // reached.
    if (alphaSum == 0) return 0;
    const std::uint64_t count = std::uint64_t(area.Width()) * std::uint64_t(area.Height());
    // Alpha is averaged over the pixels and colour over the alpha, both cut down to whole numbers.
    // Red 255 at alpha 128 beside an empty pixel gives alpha 128 / 2 = 64 and red 128 * 255 / 128
    // = 255.
    DWORD average = DWORD(alphaSum / count) << 24;
    for (int byte = 0; byte < 3; ++byte) average |= DWORD(weighted[size_t(byte)] / alphaSum) << (8 * byte);
    return average;
}

DWORD CDocumentFlattener::SampleMergedColour(CPoint point, int n) const
{
    if (!m_document || n < 1) return 0;
    bool anyVisible = false;
    // The search ends at the first visible layer; with none, the square isn't even made.
    for (int i = 0; i < m_document->GetLayerCount() && !anyVisible; ++i) anyVisible = m_document->GetLayer(i)->IsVisible();
    if (!anyVisible) return 0;
    std::unique_ptr<CLayer> square = NewSampleSquare(point, n);
    if (!square) return 0;
    DrawVisibleLayers(*square);
    return AverageOf(*square, n);
}

DWORD CDocumentFlattener::SampleColourBelowActive(CPoint point, int n) const
{
    if (!m_document || n < 1) return 0;
    CLayer* active = m_document->GetActiveLayer();
    if (!active) return 0;
    std::unique_ptr<CLayer> square = NewSampleSquare(point, n);
    if (!square) return 0;
    const CCompositeLayer* group = active->GetParentGroup();
    // The walk starts at the bottom of the active layer's own group, or of the document when it
    // has none, and stops before the active layer. If that is the lowest, nothing is drawn and the
    // average is 0.
    for (CLayer* layer = group ? group->GetLayer(0) : m_document->GetBottomLayer(); layer && layer != active;
         layer = m_document->GetNextLayer(layer))
        if (layer->IsVisible()) layer->RenderIntoLayer(*square);
    return AverageOf(*square, n);
}
