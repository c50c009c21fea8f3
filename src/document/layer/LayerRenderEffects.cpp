// Rendering a layer whose effects are on, and the layer's side of the effects cache.
#include "src/document/layer/Layer.h"

#include "src/document/layer/LayerBlend.h"

#include <mutex>

using namespace LayerBlend;

// The effects keep state between opening and closing, so each effects render holds the
// layer's lock throughout. The effect set stands for its output with the layer's own pixels
// at the effects opacity until the effects draw themselves.
void CLayer::RenderWithEffectsInto(CLayer& target)
{
    std::lock_guard lock(m_mutex);
    const CRect clip = GetEffectsBounds() & target.GetBounds();
    if (clip.IsRectEmpty()) return;
    OpenLayerEffects();
    BlendRect(*this, target, clip & GetBounds(), EffectsOpacityByte(m_Opacity));
    CloseLayerEffects();
}

void CLayer::RenderTransformedWithEffectsInto(CLayer& target, const O2DLtBase& transform)
{
    std::lock_guard lock(m_mutex);
    O2DLtBase inverse;
    if (!transform.GetInverse(inverse)) return;
    OpenLayerEffects();
    BlendTransformed(*this, target, transform, inverse.ApplyToMaxRect(GetEffectsBounds()) & target.GetBounds(),
                     EffectsOpacityByte(m_Opacity), !IsVectorLayer() || IsTextLayer());
    CloseLayerEffects();
}

// The effect set keeps no output between renders yet, so a change of mode needs no rebuild.
void CLayer::EnableIndividualEffectCaching()
{
    m_effects.SetCacheMode(CLayerEffects::kCacheIndividual);
}

void CLayer::DisableIndividualEffectCaching()
{
    m_effects.SetCacheMode(CLayerEffects::kCacheNone);
}
