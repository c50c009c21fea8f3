/*
 * Composites a document's top-level layers onto temporary layers and hands out their bitmaps. Most
 * operations make a layer in the document's own colour mode and depth, fill it with white where
 * needed, let the document's layers render themselves into it, and convert the result to 8-bit RGB
 * in a last step if asked. A temporary layer's place decides which part of the document lands on
 * it, so it is moved before anything is drawn. A document with one plain opaque layer can skip the
 * drawing and have its rows copied. Frames are drawn by changing the document's layers for a
 * moment and then applying the current frame again.
 */
#include "src/document/flattener/DocumentFlattener.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include "platform/kernel/BitmapHelpers.h"
#include "platform/raster/BlendMode.h"

#include <cstring>
#include <typeinfo>

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;

// White at 0 percent: white with alpha 0 on a transparent layer, opaque white otherwise.
void FillWhite(CLayer& layer)
{
    layer.FillColour(kWhite, 0, nullptr, 7);
}

bool TakesPart(const CLayer& layer)
{
    return layer.IsVisible() && !layer.GetClipToLayerBelow();
}

// The one layer that takes part when it is drawn as its own pixels: a plain raster layer
// covering the canvas in the canvas's format, in Normal mode at full opacity, without effects,
// masks, blend ranges, left-out channels or layers clipped to it, every pixel opaque, its
// pixels of the colour order and depth given. Null otherwise.
const CLayer* SoleOpaqueLayer(const CTavrinDoc& document, int colourOrder, int bitsPerPixel)
{
    const CLayer* sole = nullptr;
    // A second layer that takes part ends the search, since the result would then depend on
    // blending. Hidden and clipped layers don't count here.
    for (int i = 0; i < document.GetLayerCount(); ++i)
        if (const CLayer* layer = document.GetLayer(i); TakesPart(*layer)) {
            if (sole) return nullptr;
            sole = layer;
        }
    // The dynamic type must be CLayer itself: a group or other derived layer may draw something
    // other than its own bitmap.
    if (!sole || typeid(*sole) != typeid(CLayer)) return nullptr;
    const LockedBitmap* pixels = sole->GetBitmap();
    const bool plain = sole->GetBlendMode() == BlendMode::Normal && sole->GetOpacity() == 100 &&
                       !(sole->GetEffectsEnabled() && sole->IsAnyEffectEnabled()) && !sole->IsMaskEnabled() &&
                       !sole->IsVectorMaskEnabled() && !sole->GetBlendRanges().IsActive() &&
                       sole->GetColourChannelMask() == 7 && !sole->IsClippingBase();
    // The null check on the bitmap comes first and also guards the alpha test below, which is
    // reached only when covers is true.
    const bool covers = pixels && sole->GetBounds() == CRect(CPoint(0, 0), document.GetSize()) &&
                        pixels->GetColourOrder() == colourOrder && pixels->GetBitsPerPixel() == bitsPerPixel;
    // The alpha test comes last, so the pixels are looked at only after the cheaper conditions
    // have passed.
    return plain && covers && !Kernel::IsAlphaTransparent(*pixels) ? sole : nullptr;
}

// A layer draws its effects over its content alone when its content bounds are known (else over
// all of its bounds): they are worked out here, before the layer is drawn.
void KnowContentBounds(const CLayer& layer)
{
    // The returned bounds are dropped; the call is made so that the layer knows them when it
    // draws.
    if (layer.IsAnyEffectEnabled()) layer.GetContentBounds();
}
} // namespace

std::unique_ptr<CLayer> CDocumentFlattener::NewLayer(CSize size, int colourMode, int bitsPerChannel, bool transparent)
{
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(size, colourMode, bitsPerChannel, transparent)) return nullptr;
    return layer;
}

std::unique_ptr<CLayer> CDocumentFlattener::NewCanvasLayer(bool transparent) const
{
    return NewLayer(m_document->GetSize(), m_document->GetColourMode(), m_document->GetBitsPerChannel(), transparent);
}

void CDocumentFlattener::DrawVisibleLayers(CLayer& target) const
{
    if (!m_document) return;
    for (int i = 0; i < m_document->GetLayerCount(); ++i)
        if (CLayer* layer = m_document->GetLayer(i); TakesPart(*layer)) {
            KnowContentBounds(*layer);
            layer->RenderIntoLayer(target);
        }
}

void CDocumentFlattener::DrawVisibleLayersTransformed(CLayer& target, const O2DLtBase& transform,
                                                      bool withAttachment) const
{
    if (!m_document) return;
    for (int i = 0; i < m_document->GetLayerCount(); ++i)
        if (CLayer* layer = m_document->GetLayer(i); TakesPart(*layer)) {
            KnowContentBounds(*layer);
            layer->RenderInto(target, transform, withAttachment);
        }
}

// Applying a frame changes the document's real layers, although this method is const. The layers
// are therefore in the frame's state during the drawing, and without a current frame they stay in
// it afterwards.
void CDocumentFlattener::DrawFrame(CFrame* frame, CLayer* target, const O2DLtBase& transform) const
{
    if (!m_document || !frame || !target) return;
    CFrame* current = m_document->GetCurrentFrame();
    m_document->ApplyFrameToLayers(*frame);
    DrawVisibleLayersTransformed(*target, transform, true);
    if (current) m_document->ApplyFrameToLayers(*current);
}

// The caller must have checked m_document; it is used here without a test.
Kernel::CPtr<LockedBitmap> CDocumentFlattener::CopyOfSoleOpaqueLayer() const
{
    // Colour documents: their layers are blue first with alpha, 8 or 16 bits a sample.
    if (m_document->GetColourMode() != ColourMode::RGB) return nullptr;
    const int bits = m_document->GetBitsPerChannel();
    const CLayer* sole = SoleOpaqueLayer(*m_document, Kernel::ColourOrder::BGR, 4 * bits);
    const CSize size = m_document->GetSize();
    Kernel::CPtr<LockedBitmap> copy = CLayer::NewLayerBitmap(Kernel::ColourOrder::BGR, bits);
    if (!sole || !copy->CreateBitmap(size.cx, size.cy, 4 * bits, Kernel::ColourOrder::BGR, 0, false, 0)) return nullptr;
    const LockedBitmap& pixels = *sole->GetBitmap();
    // Rows are copied one at a time by their pixel bytes alone, so the two bitmaps may pad their
    // rows differently. A canvas 5 pixels wide at 16 bits a sample has 8 bytes a pixel and copies
    // 40 bytes a row.
    const size_t rowBytes = size_t(size.cx) * size_t(pixels.GetLayout().BytesPerPixel());
    for (int y = 0; y < size.cy; ++y) std::memcpy(copy->GetRow(y), pixels.GetRow(y), rowBytes);
    return copy;
}

Kernel::CPtr<LockedBitmap> CDocumentFlattener::FlattenToBitmap() const
{
    if (!m_document) return nullptr;
    std::unique_ptr<CLayer> canvas = NewCanvasLayer(true);
    if (!canvas) return nullptr;
    DrawVisibleLayers(*canvas);
    return canvas->DetachBitmap();
}

Kernel::CPtr<LockedBitmap> CDocumentFlattener::FlattenOnWhite(bool transparent, bool convertToRGB8) const
{
    if (!m_document) return nullptr;
    // The copy is in the document's format, so it may stand in only when no conversion is wanted
    // or the document is 8-bit RGB already. The transparent flag doesn't matter to it, because an
    // opaque layer over the whole canvas leaves no white showing.
    const bool isRGB8 = m_document->GetColourMode() == ColourMode::RGB && m_document->GetBitsPerChannel() == 8;
    if (!convertToRGB8 || isRGB8)
        if (Kernel::CPtr<LockedBitmap> copy = CopyOfSoleOpaqueLayer()) return copy;
    std::unique_ptr<CLayer> canvas = NewCanvasLayer(transparent);
    if (!canvas) return nullptr;
    FillWhite(*canvas);
    DrawVisibleLayers(*canvas);
    if (!convertToRGB8 || isRGB8) return canvas->DetachBitmap();
    // Blending is done in the document's own format first; the finished picture is then converted
    // by drawing it into an RGB layer.
    std::unique_ptr<CLayer> rgb = NewLayer(m_document->GetSize(), ColourMode::RGB, 8, transparent);
    if (!rgb) return nullptr;
    canvas->RenderIntoLayer(*rgb);
    return rgb->DetachBitmap();
}

Kernel::CPtr<LockedBitmap> CDocumentFlattener::FlattenAreaOnWhite(const CRect& area, CSize size) const
{
    if (!m_document || area.IsRectEmpty() || size.cx < 1 || size.cy < 1) return nullptr;
    std::unique_ptr<CLayer> picture = NewLayer(size, m_document->GetColourMode(), m_document->GetBitsPerChannel(), false);
    if (!picture) return nullptr;
    FillWhite(*picture);
    if (size == area.Size()) {
        // At equal size no scaling is needed: the picture is laid over the area and the layers
        // draw at their usual places.
        picture->MoveTo(area.TopLeft());
        DrawVisibleLayers(*picture);
    } else {
        // Picture pixels to document pixels.
        O2DLtGeneral toDocument = O2DLtScale(double(area.Width()) / size.cx, double(area.Height()) / size.cy);
        // The corner is added to the scaled position. For an area of 200 x 100 at (50, 20) and a
        // size of 100 x 50 the scale is 2, so picture pixel (10, 5) reads document point (70, 30).
        toDocument += O2DLtTranslate(area.left, area.top);
        DrawVisibleLayersTransformed(*picture, toDocument, true);
    }
    if (m_document->GetColourMode() == ColourMode::RGB && m_document->GetBitsPerChannel() == 8)
        return picture->DetachBitmap();
    std::unique_ptr<CLayer> rgb = NewLayer(size, ColourMode::RGB, 8, false);
    if (!rgb) return nullptr;
    // The picture may have been moved to the area above. The RGB layer must lie at the same place,
    // or the two would not overlap.
    rgb->MoveTo(picture->GetTopLeft());
    picture->RenderIntoLayer(*rgb);
    return rgb->DetachBitmap();
}

void CDocumentFlattener::DrawMergedInto(CLayer& destination) const
{
    if (!m_document) return;
    const CRect bounds = destination.GetBounds();
    std::unique_ptr<CLayer> merged =
        NewLayer(bounds.Size(), m_document->GetColourMode(), m_document->GetBitsPerChannel(), true);
    if (!merged) return;
    // The composite has the destination's size and place, so both cover the same document pixels
    // when they are blended.
    merged->MoveTo(bounds.TopLeft());
    DrawVisibleLayers(*merged);
    // Without a selection region the destination is left as it was.
    if (const CRegion* selection = m_document->GetSelectionRegion())
        merged->RenderIntoInsideRegion(destination, *selection);
}

std::unique_ptr<CLayer> CDocumentFlattener::RenderFrameOnWhite(CFrame* frame, bool transparent) const
{
    if (!m_document) return nullptr;
    std::unique_ptr<CLayer> layer = NewLayer(m_document->GetSize(), ColourMode::RGB, 8, transparent);
    if (!layer) return nullptr;
    FillWhite(*layer);
    // A null frame draws nothing, and the caller then gets the white layer rather than null.
    DrawFrame(frame, layer.get(), O2DLtGeneral());
    return layer;
}
