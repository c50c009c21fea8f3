#include "src/document/doc/TavrinDoc.h"

#include "src/util/region/Region.h"

bool CTavrinDoc::SetQuickMask(bool on, const QuickMaskLook& look)
{
    if (on == IsQuickMask()) return true;
    if (on) {
        auto overlay = std::make_unique<CLayer>();
        if (!overlay->CreateBitmap(m_size, GetColourMode(), m_bitsPerChannel, false)) return true;
        overlay->FillColour(look.colour & 0xFFFFFF, 100, nullptr, 7);
        overlay->SetOpacity(unsigned(look.opacity));
        std::unique_ptr<CRegion> mask = std::move(m_selectionRegion);
        if (!mask) mask = std::make_unique<CRegion>(m_bitsPerChannel);
        mask->SetExtent(GetCanvasRect());
        mask->SetDropEmpty(false);
        mask->ExpandToRect();
        overlay->SetMask(std::move(mask));
        overlay->SetInvertMaskWhenBlending(look.markUnselected);
        SetQuickMaskLayer(std::move(overlay));
        SetSelectionRegion(std::make_unique<CRegion>(m_bitsPerChannel));
        SetEditTarget(EditTarget::LayerMask);
        return true;
    }
    std::unique_ptr<CRegion> selection = m_quickMaskLayer->DetachMask();
    SetQuickMaskLayer(nullptr);
    if (!selection) selection = std::make_unique<CRegion>(m_bitsPerChannel);
    selection->SetDropEmpty(true);
    selection->CropToContent();
    SetSelectionRegion(std::move(selection));
    SetEditTarget(EditTarget::LayerPixels);
    return true;
}
