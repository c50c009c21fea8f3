// Rendering that goes through a temporary layer: clipping groups, the stroke in progress
// (the attachment) and the render layers and plane copies they are built from.
#include "src/document/layer/Layer.h"

#include "src/document/layer/LayerBlend.h"
#include "src/util/region/Region.h"

using namespace LayerBlend;

namespace {

// Replaces the target region's mask by the source region's values resampled through the
// transform (target document to source document coordinates).
void CopyRegionPlane(CRegion& target, const CRegion& source, const O2DLtBase& transform)
{
    const LockedBitmap* bitmap = target.GetBitmap();
    if (!bitmap) return;
    if (Kernel::CPtr<LockedBitmap> resampled =
            MaskInTargetSpace(source, OffsetTransform(target, transform, source), bitmap->GetBounds()))
        target.AttachBitmap(target.GetTopLeft(), resampled.get());
}

// Paints the owner's attachment into a render layer that already holds the owner's planes:
// into its pixels, or into the mask or height map it is a stroke on.
void PaintAttachment(const CLayer& owner, CLayer& render, const O2DLtBase& transform)
{
    CLayer* attachment = owner.GetAttachment();
    if (!attachment) return;
    const int plane = owner.GetAttachmentPlane();
    if (plane == LayerPlane::Pixels) {
        if (owner.IsTransparencyLocked()) render.SetStateFlag(1, true);
        attachment->RenderInto(render, transform, false);
        return;
    }
    const CRegion* region = plane == LayerPlane::Mask ? render.GetMask() : render.GetHeightMap();
    if (!region || !region->GetBitmap()) return;
    CBorrowedBitmapLayer borrowed(region->GetBitmap(), region->GetTopLeft(), false);
    attachment->RenderInto(borrowed.Get(), transform, false);
}

int ColourModeOfOrder(int colourOrder)
{
    switch (colourOrder) {
    case Kernel::ColourOrder::BGR: return ColourMode::RGB;
    case Kernel::ColourOrder::CMYK: return ColourMode::CMYK;
    case Kernel::ColourOrder::GreyAlpha: return ColourMode::Greyscale;
    default: return -1;
    }
}

} // namespace

std::unique_ptr<CLayer> CLayer::MakeRenderLayer(CSize size) const
{
    const int colourMode = ColourModeOfOrder(GetColourOrder());
    if (colourMode < 0) return nullptr;
    const int bits = m_bitmap->GetBitsPerChannel();
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(size, colourMode, bits, true)) return nullptr;
    layer->m_Opacity = m_Opacity;
    layer->m_BlendMode = m_BlendMode;
    layer->m_InvertMaskWhenBlending = m_InvertMaskWhenBlending;
    if (m_BlendRanges.IsActive()) layer->m_BlendRanges = m_BlendRanges;
    const CRect rect(CPoint(0, 0), size);
    // Planes outside what gets copied in keep the source's value there: its default value.
    if ((m_Mask && m_MaskEnabled) || m_attachmentPlane == LayerPlane::Mask) {
        layer->m_Mask = FilledRegion(rect, m_Mask ? m_Mask->GetBitDepth() : bits, m_Mask ? m_Mask->GetDefaultValue() : 0);
        layer->m_MaskEnabled = m_MaskEnabled && layer->m_Mask;
    }
    if (m_VectorMaskEnabled) {
        layer->m_vectorMaskRegion = FilledRegion(rect, bits, m_VectorMaskDefaultState ? 255 : 0);
        layer->m_VectorMaskEnabled = layer->m_vectorMaskRegion != nullptr;
    }
    if ((m_HeightMap && m_HeightMapEnabled) || m_attachmentPlane == LayerPlane::HeightMap) {
        layer->m_HeightMap = FilledRegion(rect, 8, 0);
        layer->m_HeightMapEnabled = m_HeightMapEnabled && layer->m_HeightMap;
    }
    return layer;
}

bool CLayer::CopyPlanesFrom(const CLayer& source, const O2DLtBase& transform, bool withMasks)
{
    O2DLtBase sourceToThis;
    if (!m_bitmap || !source.m_bitmap || !OffsetTransform(*this, transform, source).GetInverse(sourceToThis))
        return false;
    if (!m_bitmap->BlendLayerTransformed(source.m_bitmap.get(), sourceToThis, 255, BlendMode::Copy)) return false;
    if (withMasks) {
        if (m_Mask && source.m_Mask) CopyRegionPlane(*m_Mask, *source.m_Mask, transform);
        if (m_vectorMaskRegion && source.m_vectorMaskRegion)
            CopyRegionPlane(*m_vectorMaskRegion, *source.m_vectorMaskRegion, transform);
    }
    InvalidateContentBounds();
    return true;
}

CLayer* CLayer::RenderClippedLayersInto(CLayer& target, const O2DLtBase& transform)
{
    const bool wasLocked = target.IsTransparencyLocked();
    target.SetStateFlag(1, true);
    CLayer* layer = GetNextLayer();
    for (; layer && layer->m_ClipToLayerBelow; layer = layer->GetNextLayer())
        if (layer->IsVisible()) layer->RenderInto(target, transform, true);
    target.SetStateFlag(1, wasLocked);
    return layer;
}

void CLayer::RenderClippingGroupInto(CLayer& target, const O2DLtBase& transform)
{
    O2DLtBase inverse;
    if (!transform.GetInverse(inverse)) return;
    // The group covers only where this layer reaches, so that what it does not cover of an
    // opaque target stays as it was.
    const CRect reach = inverse.ApplyToMaxRect(GetBounds()) & target.GetBounds();
    CLayer group;
    if (reach.IsRectEmpty() ||
        !group.CreateBitmapForRect(reach, target.GetBitsPerPixel(), target.GetColourOrder()))
        return;
    group.GetBitmap()->Clear(IsTransparent() ? 0x00FFFFFF : 0xFFFFFFFF);
    group.SetStateFlag(3, IsTransparent());
    group.m_Opacity = m_Opacity;
    group.m_BlendMode = m_BlendMode;
    group.m_InvertMaskWhenBlending = m_InvertMaskWhenBlending;
    if (m_BlendRanges.IsActive()) group.m_BlendRanges = m_BlendRanges;
    const bool withMask = m_MaskEnabled && m_Mask && m_Mask->GetBitmap();
    if (withMask) group.SetMask(FilledRegion(reach, m_Mask->GetBitDepth(), m_Mask->GetDefaultValue()));
    group.CopyPlanesFrom(*this, transform, withMask);
    PaintAttachment(*this, group, transform);
    RenderClippedLayersInto(group, transform);
    group.RenderIntoLayer(target);
}

void CLayer::RenderWithAttachmentInto(CLayer& target, const O2DLtBase& transform, bool)
{
    if (!m_bitmap || !target.GetBitmap() || !m_attachment) return;
    const CRect bounds = target.GetBounds();
    std::unique_ptr<CLayer> render = MakeRenderLayer(bounds.Size());
    if (!render) return;
    render->MoveTo(bounds.TopLeft());
    render->CopyPlanesFrom(*this, transform, true);
    PaintAttachment(*this, *render, transform);
    render->RenderRectInto(bounds.left, bounds.top, bounds.Width(), bounds.Height(), target, bounds.left, bounds.top);
}
