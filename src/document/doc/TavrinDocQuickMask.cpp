#include "src/document/doc/TavrinDoc.h"

#include "src/util/region/Region.h"

bool CTavrinDoc::SetQuickMask(bool on, const QuickMaskLook& look)
{
    if (on == IsQuickMask()) return true;
    if (on) {
        auto overlay = std::make_unique<CLayer>();
        if (!overlay->CreateBitmap(m_size, GetColourMode(), m_bitsPerChannel, false)) return false;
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
    if (!m_quickMaskLayer) return;
    m_quickMaskLayer->FillColour(look.colour & 0xFFFFFF, 100, nullptr, 7);
    m_quickMaskLayer->SetOpacity(unsigned(look.opacity));
    m_quickMaskLayer->SetInvertMaskWhenBlending(look.markUnselected);
}
