/*
 * Carries the state of a frame's item over to the visited layer. The item's visibility decides
 * whether anything beyond the visible flag is touched. The frame is held by reference and must
 * outlive the visitor.
 */
#include "src/document/frames/SetLayerPropertiesForFrameVisitor.h"

#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

namespace {
constexpr int kVisibleBit = 0;
} // namespace

int CSetLayerPropertiesForFrameVisitor::VisitLayer(CLayer& layer)
{
    const FrameItem* item = m_frame.GetItem(layer);
    layer.SetStateFlag(kVisibleBit, item && item->m_visible);
    if (!item || !item->m_visible) return 0;
    layer.MoveTo(item->m_position);
    layer.SetOpacity(unsigned(item->m_opacity));
    layer.SetBlendMode(item->m_blendMode);
    // Opening around the change lets the effect output be rebuilt for the new effects.
    CLayerEffects* effects = layer.OpenLayerEffects();
    // An item without effects hands over an empty set, so that effects from a frame applied
    // earlier do not stay on the layer.
    effects->SetEffects(item->m_effects ? *item->m_effects : CLayerEffects());
    layer.CloseLayerEffects();
    if (CRegion* mask = layer.GetMask()) {
        layer.SetMaskEnabled(item->m_maskEnabled);
        layer.SetMaskLinked(item->m_maskLinked);
        mask->MoveTo(item->m_maskPosition);
    }
    return 0;
}
