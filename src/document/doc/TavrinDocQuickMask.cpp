/*
 * Moves the selection into the mask of an overlay layer and back, so that it can be edited as a
 * mask. Switching on leaves an empty region as the selection; switching off takes the mask out,
 * crops it to its content and makes it the selection again. The look is applied to the overlay's
 * parameters, so it has no effect until the layer is set.
 */
#include "src/document/doc/TavrinDoc.h"

#include "platform/raster/filters/OwnParams.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/util/region/Region.h"

bool CTavrinDoc::SetQuickMask(bool on, const QuickMaskLook& look)
{
    if (on == IsQuickMask()) return true;
    if (on) {
        // An adjustment layer over the canvas that paints a solid colour through its mask.
        auto overlay = std::make_unique<CAdjustmentLayer>();
        overlay->SetOverlay(true);
        overlay->SetParams(std::make_unique<CSolidColourParams>(0));
        std::unique_ptr<CRegion> mask = std::move(m_selectionRegion);
        if (!mask) mask = std::make_unique<CRegion>(m_bitsPerChannel);
        mask->SetExtent(GetCanvasRect());
        mask->SetDropEmpty(false);
        mask->ExpandToRect();
        overlay->SetMask(std::move(mask));
        SetQuickMaskLayer(std::move(overlay));
        SetQuickMaskLook(look);
        SetSelectionRegion(std::make_unique<CRegion>(m_bitsPerChannel));
        SetEditTarget(EditTarget::LayerMask);
        return true;
    }
    // The mask is taken out first, because dropping the layer next would destroy it.
    std::unique_ptr<CRegion> selection = m_quickMaskLayer->DetachMask();
    SetQuickMaskLayer(nullptr);
    if (!selection) selection = std::make_unique<CRegion>(m_bitsPerChannel);
    selection->SetDropEmpty(true);
    selection->CropToContent();
    SetSelectionRegion(std::move(selection));
    SetEditTarget(EditTarget::LayerPixels);
    return true;
}

void CTavrinDoc::SetQuickMaskLook(const QuickMaskLook& look)
{
    auto* overlay = dynamic_cast<CAdjustmentLayer*>(m_quickMaskLayer.get());
    auto* solid = overlay ? dynamic_cast<CSolidColourParams*>(overlay->GetParams()) : nullptr;
    if (!solid) return;
    // Any high byte is replaced by full alpha: 0x000000FF becomes 0xFF0000FF.
    solid->m_colour = (look.colour & 0xFFFFFF) | 0xFF000000;
    m_quickMaskLayer->SetOpacity(unsigned(look.opacity));
    m_quickMaskLayer->SetInvertMaskWhenBlending(look.markUnselected);
}
