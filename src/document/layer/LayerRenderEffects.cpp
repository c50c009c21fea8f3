// Rendering a layer whose effects are on, and the layer's side of the effects cache.
#include "src/document/layer/Layer.h"

#include "src/document/layer/LayerBlend.h"
#include "src/document/layer/LayerEffectsComposition.h"

#include <mutex>
#include <vector>

using namespace LayerBlend;

namespace {
// How far beyond a target pixel's preimage the resampling kernels read, in layer pixels.
constexpr int kResampleMargin = 2;

// Where a raster layer and its effects can draw: its content, when known, grown by the effects'
// reach. That is far less than its bounds for a shape on a layer the size of the canvas, and
// the effects' planes then cover only it. The content bounds are only read here, under the
// layer's lock: tiles of one layer render on several threads, and working them out would read
// the pixels with the lock held. Vector layers keep their bounds, which their shape fits.
CRect DrawnEffectsBounds(const CLayer& layer, std::recursive_mutex& layerMutex, const CRect& content,
                         const std::vector<CRect>& dirty)
{
    const CRect bounds = layer.GetEffectsBounds();
    if (layer.IsVectorLayer()) return bounds;
    std::lock_guard lock(layerMutex);
    if (!dirty.empty()) return bounds;
    return bounds & layer.FromEffectsCoordinates(layer.GetLayerEffects().GetVisibleArea(layer.ToEffectsCoordinates(content)));
}
} // namespace

// The view draws tiles of one layer at once on TBB's threads, and the effects run parallel
// loops of their own, in which a waiting thread may take another tile of this layer. A render
// therefore keeps what it works with in its own call (CEffectsRender) and holds no lock of the
// layer while its loops run.
void CLayer::RenderWithEffectsInto(CLayer& target)
{
    const CRect clip = DrawnEffectsBounds(*this, GetLayerMutex(), m_contentBounds, m_dirtyRects) & target.GetBounds();
    if (clip.IsRectEmpty()) return;
    CLayer canvas;
    if (!ComposeWithEffects(clip, canvas)) {
        BlendRect(*this, target, clip & GetBounds(), EffectsOpacityByte(m_Opacity));
        return;
    }
    const BlendSettings settings = BaseSettings(*this, target, EffectsOpacityByte(m_Opacity));
    target.GetBitmap()->BlendLayer(clip - target.GetTopLeft(), canvas.GetBitmap(), clip - clip.TopLeft(), settings);
}

void CLayer::RenderTransformedWithEffectsInto(CLayer& target, const O2DLtBase& transform)
{
    O2DLtBase inverse;
    if (!transform.GetInverse(inverse)) return;
    const CRect drawn = DrawnEffectsBounds(*this, GetLayerMutex(), m_contentBounds, m_dirtyRects);
    const CRect reach = inverse.ApplyToMaxRect(drawn) & target.GetBounds();
    if (reach.IsRectEmpty()) return;
    // Only the part the target's rectangle samples, with a margin for the resampling kernel:
    // the view renders a layer in many tiles.
    CRect sampled = transform.ApplyToMaxRect(reach);
    sampled.InflateRect(kResampleMargin, kResampleMargin);
    CLayer canvas;
    if (!ComposeWithEffects(sampled & drawn, canvas)) {
        BlendTransformed(*this, target, transform, reach, EffectsOpacityByte(m_Opacity), !IsVectorLayer() || IsTextLayer());
        return;
    }
    canvas.m_BlendMode = m_BlendMode;
    if (m_BlendRanges.IsActive()) canvas.m_BlendRanges = m_BlendRanges;
    BlendTransformed(canvas, target, transform, reach, EffectsOpacityByte(m_Opacity), false);
}

bool CLayer::ComposeWithEffects(const CRect& area, CLayer& canvas)
{
    const std::shared_ptr<const CLayer> held = FindEffectsComposition(*this, area);
    if (!held) return ComposeLayerEffects(*this, area, canvas);
    if (!canvas.CreateBitmapForRect(area, 32, held->GetColourOrder())) return false;
    canvas.SetStateFlag(3, true);
    canvas.CopyRectFromLayer(area.left, area.top, area.Width(), area.Height(), *held, area.left, area.top);
    return true;
}

// The effect set keeps no output between renders, so a change of mode needs no rebuild.
void CLayer::EnableIndividualEffectCaching()
{
    m_effects.SetCacheMode(CLayerEffects::kCacheIndividual);
}

void CLayer::DisableIndividualEffectCaching()
{
    m_effects.SetCacheMode(CLayerEffects::kCacheNone);
}
