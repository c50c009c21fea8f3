// The adjustment layer's fields, copying, geometry and the running of its adjustment.
#include "src/document/layer/AdjustmentLayer.h"

#include "src/document/layer/LayerDocument.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CAdjustmentLayer, CLayer, 1)

CAdjustmentLayer::CAdjustmentLayer()
{
    // Parameters and overlay flag keep their header defaults, so a fresh layer renders nothing
    // until SetParams is called.
    SetStateFlag(3, true);
}

CAdjustmentLayer::~CAdjustmentLayer() = default;

void CAdjustmentLayer::ApplyTo(Kernel::CBaseBitmap* bitmap) const
{
    if (!bitmap || !m_params) return;
    // A new filter is made and loaded on each call, so no filter object is kept in the layer
    // between renders.
    std::unique_ptr<CEffectFilter> filter = m_params->CreateFilter();
    if (!filter) return;
    m_params->SetIntoFilter(*filter);
    filter->Do(bitmap);
}

CRect CAdjustmentLayer::GetLocalRect() const
{
    if (const ILayerDocument* document = GetDocument()) return CRect(CPoint(0, 0), document->GetCanvasSize());
    return CLayer::GetLocalRect();
}

CLayer& CAdjustmentLayer::CopyFrom(const CLayer& other)
{
    CLayer::CopyFrom(other);
    const auto* adjustment = dynamic_cast<const CAdjustmentLayer*>(&other);
    // A layer of another kind hands over only the base fields, and this layer keeps the parameters
    // it already had.
    if (!adjustment || adjustment == this) return *this;
    m_params = adjustment->m_params ? adjustment->m_params->Clone() : nullptr;
    m_overlay = adjustment->m_overlay;
    return *this;
}

CRect CAdjustmentLayer::GetContentBounds(int plane, bool withEffects) const
{
    // Only the pixel plane is answered here, with the whole canvas and without regard to
    // withEffects; other planes go to the base.
    if (plane != LayerPlane::Pixels) return CLayer::GetContentBounds(plane, withEffects);
    if (const ILayerDocument* document = GetDocument()) return CRect(CPoint(0, 0), document->GetCanvasSize());
    return CRect(CPoint(0, 0), GetSize());
}

bool CAdjustmentLayer::ConvertFormat(int, int bitsPerChannel)
{
    // There are no pixels to convert, so the colour mode is ignored and a layer without a mask
    // succeeds.
    return !GetMask() || GetMask()->SetBitDepth(bitsPerChannel);
}
