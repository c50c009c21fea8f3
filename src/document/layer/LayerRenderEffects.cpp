// Rendering a layer whose effects are on, and the layer's side of the effects cache.
#include "src/document/layer/Layer.h"

#include "platform/raster/layereffects/EffectPlane.h"
#include "src/document/layer/LayerBlend.h"
#include "src/effects/EffectsRender.h"
#include "src/util/region/Region.h"

#include <cstring>

using namespace LayerBlend;

namespace {
// How far beyond a target pixel's preimage the resampling kernels read, in layer pixels.
constexpr int kResampleMargin = 2;

// Effects draw 8-bit colour with alpha; other formats composite the pixels alone.
bool EffectsCanDraw(const LockedBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    return bitmap.GetBitsPerPixel() == 32 && (order == Kernel::ColourOrder::BGR || order == Kernel::ColourOrder::RGB);
}

// The value of a mask region at a document pixel, 0..1, inverted when asked.
float EffectsMaskAt(const CRegion& mask, int x, int y, bool invert)
{
    const LockedBitmap* bitmap = mask.GetBitmap();
    float value = mask.GetDefaultValue() / 255.0f;
    if (bitmap) {
        const CPoint at(x - mask.GetTopLeft().x, y - mask.GetTopLeft().y);
        if (bitmap->GetBounds().PtInRect(at)) {
            const BYTE* p = bitmap->GetBits(at);
            if (bitmap->GetBitsPerPixel() == 8) {
                value = *p / 255.0f;
            } else {
                WORD wide;
                std::memcpy(&wide, p, 2);
                value = wide / 65535.0f;
            }
        }
    }
    return invert ? 1.0f - value : value;
}
} // namespace

// The view draws tiles of one layer at once on TBB's threads, and the effects run parallel
// loops of their own, in which a waiting thread may take another tile of this layer. A render
// therefore keeps what it works with in its own call (CEffectsRender) and holds no lock of the
// layer while its loops run.
void CLayer::RenderWithEffectsInto(CLayer& target)
{
    const CRect clip = GetEffectsBounds() & target.GetBounds();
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
    const CRect reach = inverse.ApplyToMaxRect(GetEffectsBounds()) & target.GetBounds();
    if (reach.IsRectEmpty()) return;
    // Only the part the target's rectangle samples, with a margin for the resampling kernel:
    // the view renders a layer in many tiles.
    CRect sampled = transform.ApplyToMaxRect(reach);
    sampled.InflateRect(kResampleMargin, kResampleMargin);
    CLayer canvas;
    if (!ComposeWithEffects(sampled & GetEffectsBounds(), canvas)) {
        BlendTransformed(*this, target, transform, reach, EffectsOpacityByte(m_Opacity), !IsVectorLayer() || IsTextLayer());
        return;
    }
    canvas.m_BlendMode = m_BlendMode;
    if (m_BlendRanges.IsActive()) canvas.m_BlendRanges = m_BlendRanges;
    BlendTransformed(canvas, target, transform, reach, EffectsOpacityByte(m_Opacity), false);
}

bool CLayer::ComposeWithEffects(const CRect& area, CLayer& canvas)
{
    if (!m_bitmap || !EffectsCanDraw(*m_bitmap)) return false;
    if (!canvas.CreateBitmapForRect(area, 32, m_bitmap->GetColourOrder())) return false;
    canvas.GetBitmap()->Clear(0x00FFFFFF);
    canvas.SetStateFlag(3, true);
    if (m_composedEffects && (m_composedEffects->GetBounds() & area) == area) {
        canvas.CopyRectFromLayer(area.left, area.top, area.Width(), area.Height(), *m_composedEffects, area.left, area.top);
        return true;
    }

    // The input: this layer's pixels, or its clipping group's, over the area the effects read.
    CRect need = area;
    const int reach = m_effects.GetInputReach();
    need.InflateRect(reach, reach);
    need &= GetBounds();
    CLayer group;
    CLayer* source = this;
    if (IsClippingBase() && !need.IsRectEmpty() &&
        group.CreateBitmapForRect(need, m_bitmap->GetBitsPerPixel(), m_bitmap->GetColourOrder())) {
        group.GetBitmap()->Clear(0x00FFFFFF);
        group.SetStateFlag(3, true);
        group.CopyRectFromLayer(need.left, need.top, need.Width(), need.Height(), *this, need.left, need.top);
        RenderClippedLayersInto(group, O2DLtGeneral());
        source = &group;
    }
    const CRegion* mask = m_MaskEnabled ? m_Mask.get() : nullptr;
    CEffectPlane input(ToEffectsCoordinates(need));
    const LockedBitmap& pixels = *source->GetBitmap();
    const CPoint pixelsAt = source->GetTopLeft();
    ForEachPlaneRow(need.top, need.bottom, [&](int y) {
        float* to = input.Row(y + m_FXOrigin.y) + m_FXOrigin.x;
        const BYTE* from = pixels.GetBits(CPoint(need.left - pixelsAt.x, y - pixelsAt.y));
        for (int x = need.left; x < need.right; ++x, from += 4) {
            float value = from[3] / 255.0f;
            if (mask) value *= EffectsMaskAt(*mask, x, y, m_InvertMaskWhenBlending);
            to[x] = value;
        }
    });

    CEffectsRender render;
    render.Open(std::move(input), ToEffectsCoordinates(GetBounds()));
    // The bevels' heights, made only when a bevel reads them: the effects' own height bitmap,
    // else the layer's height map where it is switched on.
    if (m_effects.UsesHeights()) {
        CEffectPlane height;
        if (m_effects.GetHeightPlane(ToEffectsCoordinates(need), height)) {
            render.SetHeight(std::move(height));
        } else if (m_HeightMapEnabled && m_HeightMap) {
            height = CEffectPlane(ToEffectsCoordinates(need));
            ForEachPlaneRow(need.top, need.bottom, [&](int y) {
                float* to = height.Row(y + m_FXOrigin.y) + m_FXOrigin.x;
                for (int x = need.left; x < need.right; ++x) to[x] = EffectsMaskAt(*m_HeightMap, x, y, false);
            });
            render.SetHeight(std::move(height));
        }
    }
    render.Update(m_effects, ToEffectsCoordinates(area));
    render.Draw(*canvas.GetBitmap(), ToEffectsCoordinates(area).TopLeft(), [&] {
        const CRect rect = need & area;
        if (rect.IsRectEmpty()) return;
        BlendSettings settings;
        if (mask && mask->GetBitmap()) {
            settings.mask = MaskOf(*mask, rect.TopLeft() - mask->GetTopLeft(), m_InvertMaskWhenBlending);
        } else if (mask) {
            const int value = m_InvertMaskWhenBlending ? 255 - mask->GetDefaultValue() : mask->GetDefaultValue();
            settings.opacity = (255 * value * 257 + 256) >> 16;
        }
        canvas.GetBitmap()->BlendLayer(rect - area.TopLeft(), &pixels, rect - pixelsAt, settings);
    });
    render.Close();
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
