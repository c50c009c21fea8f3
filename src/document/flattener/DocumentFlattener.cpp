#include "src/document/flattener/DocumentFlattener.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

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

// A layer draws its effects over its content alone when its content bounds are known (else over
// all of its bounds): they are worked out here, before the layer is drawn.
void KnowContentBounds(const CLayer& layer)
{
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

void CDocumentFlattener::DrawFrame(CFrame* frame, CLayer* target, const O2DLtBase& transform) const
{
    if (!m_document || !frame || !target) return;
    CFrame* current = m_document->GetCurrentFrame();
    m_document->ApplyFrameToLayers(*frame);
    DrawVisibleLayersTransformed(*target, transform, true);
    if (current) m_document->ApplyFrameToLayers(*current);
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
    std::unique_ptr<CLayer> canvas = NewCanvasLayer(transparent);
    if (!canvas) return nullptr;
    FillWhite(*canvas);
    DrawVisibleLayers(*canvas);
    const bool isRGB8 = m_document->GetColourMode() == ColourMode::RGB && m_document->GetBitsPerChannel() == 8;
    if (!convertToRGB8 || isRGB8) return canvas->DetachBitmap();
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
        picture->MoveTo(area.TopLeft());
        DrawVisibleLayers(*picture);
    } else {
        // Picture pixels to document pixels.
        O2DLtGeneral toDocument = O2DLtScale(double(area.Width()) / size.cx, double(area.Height()) / size.cy);
        toDocument += O2DLtTranslate(area.left, area.top);
        DrawVisibleLayersTransformed(*picture, toDocument, true);
    }
    if (m_document->GetColourMode() == ColourMode::RGB && m_document->GetBitsPerChannel() == 8)
        return picture->DetachBitmap();
    std::unique_ptr<CLayer> rgb = NewLayer(size, ColourMode::RGB, 8, false);
    if (!rgb) return nullptr;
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
    merged->MoveTo(bounds.TopLeft());
    DrawVisibleLayers(*merged);
    if (const CRegion* selection = m_document->GetSelectionRegion())
        merged->RenderIntoInsideRegion(destination, *selection);
}

std::unique_ptr<CLayer> CDocumentFlattener::RenderFrameOnWhite(CFrame* frame, bool transparent) const
{
    if (!m_document) return nullptr;
    std::unique_ptr<CLayer> layer = NewLayer(m_document->GetSize(), ColourMode::RGB, 8, transparent);
    if (!layer) return nullptr;
    FillWhite(*layer);
    DrawFrame(frame, layer.get(), O2DLtGeneral());
    return layer;
}
