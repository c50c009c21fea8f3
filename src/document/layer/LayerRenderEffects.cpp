// Rendering a layer whose effects are on, and the layer's side of the effects cache.
#include "src/document/layer/Layer.h"

#include "src/document/layer/LayerBlend.h"

using namespace LayerBlend;

// The view draws tiles of one layer at once on TBB's threads, and the blend runs a parallel
// loop of its own, in which a waiting thread may take another tile of this layer. A render
// therefore keeps what it works with in its own call: it neither opens the layer's shared
// effect set nor holds the layer's lock across the blend. The effect set stands for its
// output with the layer's own pixels at the effects opacity until the effects draw
// themselves.
void CLayer::RenderWithEffectsInto(CLayer& target)
{
    const CRect clip = GetEffectsBounds() & target.GetBounds();
    if (clip.IsRectEmpty()) return;
    BlendRect(*this, target, clip & GetBounds(), EffectsOpacityByte(m_Opacity));
}

void CLayer::RenderTransformedWithEffectsInto(CLayer& target, const O2DLtBase& transform)
{
    O2DLtBase inverse;
    if (!transform.GetInverse(inverse)) return;
    BlendTransformed(*this, target, transform, inverse.ApplyToMaxRect(GetEffectsBounds()) & target.GetBounds(),
                     EffectsOpacityByte(m_Opacity), !IsVectorLayer() || IsTextLayer());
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
