// Composing a layer with its effects, and the compositions held for layers.
#include "src/document/layer/LayerEffectsComposition.h"

#include "platform/raster/layereffects/EffectPlane.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerBlend.h"
#include "src/effects/EffectsRender.h"
#include "src/util/region/Region.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

using namespace LayerBlend;

namespace {
// Effects draw 8-bit colour with alpha; other formats composite the pixels alone.
bool EffectsCanDraw(const LockedBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    // ComposeLayerEffects reads alpha as byte 3 of a four-byte pixel, so it relies on this test;
    // 16-bit colour with alpha has 64 bits and fails it.
    return bitmap.GetBitsPerPixel() == 32 && (order == Kernel::ColourOrder::BGR || order == Kernel::ColourOrder::RGB);
}

// The value of a mask region at a document pixel, 0..1, inverted when asked.
float EffectsMaskAt(const CRegion& mask, int x, int y, bool invert)
{
    const LockedBitmap* bitmap = mask.GetBitmap();
    // Points outside the mask's bitmap, and masks without one, take the default value. The
    // inversion at the end applies to it too: a default of 255 inverted gives 0.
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

// Turns alpha times mask into a plane of floats, renders the effects from that plane, and blends
// the colour pixels in a callback handed to Draw. A document pixel becomes an effects pixel by
// adding the layer's FX origin.
bool ComposeLayerEffects(CLayer& layer, const CRect& area, CLayer& canvas)
{
    // The layer's own bitmap: a vector layer answers GetBitmap by rasterising first.
    const LockedBitmap* own = layer.CLayer::GetBitmap();
    const CTavrinLayerEffects& effects = layer.GetLayerEffects();
    const CPoint origin = layer.GetFXOrigin();
    if (!own || !EffectsCanDraw(*own)) return false;
    if (!canvas.CreateBitmapForRect(area, 32, own->GetColourOrder())) return false;
    canvas.GetBitmap()->Clear(0x00FFFFFF);
    canvas.SetStateFlag(3, true);

    // The input: this layer's pixels, or its clipping group's, over the area the effects read.
    CRect need = area;
    // Effects inside the area read coverage beyond its edges, but the layer has none outside its
    // bounds. With an area of 100 to 200 across, a reach of 10 and a layer of 0 to 150, the input
    // spans 90 to 150.
    const int reach = effects.GetInputReach();
    need.InflateRect(reach, reach);
    need &= layer.GetBounds();
    CLayer group;
    const CLayer* source = &layer;
    // The base's pixels go in first and the clipped layers are drawn over them. If the group's
    // bitmap cannot be made, source stays the layer alone.
    if (layer.IsClippingBase() && !need.IsRectEmpty() &&
        group.CreateBitmapForRect(need, own->GetBitsPerPixel(), own->GetColourOrder())) {
        group.GetBitmap()->Clear(0x00FFFFFF);
        group.SetStateFlag(3, true);
        group.CopyRectFromLayer(need.left, need.top, need.Width(), need.Height(), layer, need.left, need.top);
        layer.RenderClippedLayersInto(group, O2DLtGeneral());
        source = &group;
    }
    const CRegion* mask = layer.IsMaskEnabled() ? layer.GetMask() : nullptr;
    const bool invertMask = layer.GetInvertMaskWhenBlending();
    CEffectPlane input = CEffectPlane::Uncleared(layer.ToEffectsCoordinates(need));
    const LockedBitmap& pixels = *source->GetBitmap();
    const CPoint pixelsAt = source->GetTopLeft();
    ForEachPlaneRow(need.top, need.bottom, [&](int y) {
        // The row pointer is shifted by the origin once, so that it can be indexed with the
        // document x.
        float* to = input.Row(y + origin.y) + origin.x;
        const BYTE* from = pixels.GetBits(CPoint(need.left - pixelsAt.x, y - pixelsAt.y));
        for (int x = need.left; x < need.right; ++x, from += 4) {
            float value = from[3] / 255.0f;
            if (mask) value *= EffectsMaskAt(*mask, x, y, invertMask);
            to[x] = value;
        }
    });

    CEffectsRender render;
    render.Open(std::move(input), layer.ToEffectsCoordinates(layer.GetBounds()));
    // The bevels' heights, made only when a bevel reads them: the effects' own height bitmap,
    // else the layer's height map where it is switched on.
    if (effects.UsesHeights()) {
        CEffectPlane height;
        if (effects.GetHeightPlane(layer.ToEffectsCoordinates(need), height)) {
            render.SetHeight(std::move(height));
        } else if (layer.IsHeightMapEnabled() && layer.GetHeightMap()) {
            height = CEffectPlane::Uncleared(layer.ToEffectsCoordinates(need));
            ForEachPlaneRow(need.top, need.bottom, [&](int y) {
                float* to = height.Row(y + origin.y) + origin.x;
                for (int x = need.left; x < need.right; ++x) to[x] = EffectsMaskAt(*layer.GetHeightMap(), x, y, false);
            });
            render.SetHeight(std::move(height));
        }
    }
    render.Update(effects, layer.ToEffectsCoordinates(area));
    render.Draw(*canvas.GetBitmap(), layer.ToEffectsCoordinates(area).TopLeft(), [&] {
        // The input's margin is there for the effects to read; the pixels themselves are drawn
        // only inside the area.
        const CRect rect = need & area;
        if (rect.IsRectEmpty()) return;
        BlendSettings settings;
        if (mask && mask->GetBitmap()) {
            settings.mask = MaskOf(*mask, rect.TopLeft() - mask->GetTopLeft(), invertMask);
        } else if (mask) {
            const int value = invertMask ? 255 - mask->GetDefaultValue() : mask->GetDefaultValue();
            // A mask without a bitmap is uniform, so it becomes an opacity. The rounding gives the
            // value back exactly: for 128, (255 x 128 x 257 + 256) >> 16 is 128.
            settings.opacity = (255 * value * 257 + 256) >> 16;
        }
        // Each rectangle is made relative to its own bitmap: with the area at (100, 50), a rect
        // starting at (120, 60) lands at (20, 10) on the canvas.
        canvas.GetBitmap()->BlendLayer(rect - area.TopLeft(), &pixels, rect - pixelsAt, settings);
    });
    render.Close();
    return true;
}

namespace {
// What a held composition was made from: while the layer still has these, the composition
// is what a render would compose.
struct HeldComposition {
    std::shared_ptr<const CLayer> composition;
    CTavrinLayerEffects effects;
    // The raw pointers here are compared and never followed. An edit inside the same bitmap leaves
    // its pointer equal, so it takes DropEffectsComposition to retire the entry then.
    const LockedBitmap* bitmap = nullptr;
    CRect bounds;
    CPoint origin;
    const CRegion* mask = nullptr;
    bool maskEnabled = false;
    bool invertMask = false;
    const CRegion* heightMap = nullptr;
    bool heightMapEnabled = false;
    const Kernel::CBaseBitmap* heightBitmap = nullptr;
    CRect heightRect;
};

// Records what StillMatches compares, so a property added here must be added there. The
// composition itself is left for the caller to fill.
HeldComposition Describe(const CLayer& layer)
{
    HeldComposition held;
    held.effects = layer.GetLayerEffects();
    held.bitmap = layer.CLayer::GetBitmap();
    held.bounds = layer.GetBounds();
    held.origin = layer.GetFXOrigin();
    held.mask = layer.GetMask();
    held.maskEnabled = layer.IsMaskEnabled();
    held.invertMask = layer.GetInvertMaskWhenBlending();
    held.heightMap = layer.GetHeightMap();
    held.heightMapEnabled = layer.IsHeightMapEnabled();
    held.heightBitmap = layer.GetLayerEffects().GetHeightBitmap().get();
    held.heightRect = layer.GetLayerEffects().GetHeightRect();
    return held;
}

// A clipping base never matches, since the layers clipped to it are part of the picture but are
// not recorded in HeldComposition.
bool StillMatches(const HeldComposition& held, const CLayer& layer)
{
    const CTavrinLayerEffects& effects = layer.GetLayerEffects();
    return held.bitmap == layer.CLayer::GetBitmap() && held.bounds == layer.GetBounds() &&
           held.origin == layer.GetFXOrigin() && held.mask == layer.GetMask() &&
           held.maskEnabled == layer.IsMaskEnabled() && held.invertMask == layer.GetInvertMaskWhenBlending() &&
           held.heightMap == layer.GetHeightMap() && held.heightMapEnabled == layer.IsHeightMapEnabled() &&
           held.heightBitmap == effects.GetHeightBitmap().get() && held.heightRect == effects.GetHeightRect() &&
           held.effects == effects && !layer.IsClippingBase();
}

// The renders look compositions up on the view's drawing threads.
std::mutex& HeldMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Keyed by the layer's address, so an entry must go before another layer can take that address.
// Callers hold HeldMutex while they use the map.
std::unordered_map<const CLayer*, HeldComposition>& Held()
{
    static std::unordered_map<const CLayer*, HeldComposition> held;
    return held;
}
} // namespace

void HoldEffectsComposition(const CLayer& layer, std::shared_ptr<const CLayer> composition)
{
    if (!composition) {
        DropEffectsComposition(layer);
        return;
    }
    HeldComposition held = Describe(layer);
    held.composition = std::move(composition);
    const std::lock_guard<std::mutex> lock(HeldMutex());
    // The one held before goes after the lock, as the composition's own layer drops its
    // entry on going.
    std::swap(Held()[&layer], held);
}

void DropEffectsComposition(const CLayer& layer)
{
    // Declared before the lock, so it is destroyed after the mutex is released. The mutex is not
    // recursive: freeing the composition under it would block when that layer drops its own entry.
    std::shared_ptr<const CLayer> dropped;
    const std::lock_guard<std::mutex> lock(HeldMutex());
    const auto found = Held().find(&layer);
    if (found == Held().end()) return;
    dropped = std::move(found->second.composition);
    Held().erase(found);
}

std::shared_ptr<const CLayer> FindEffectsComposition(const CLayer& layer, const CRect& area)
{
    const std::lock_guard<std::mutex> lock(HeldMutex());
    const auto found = Held().find(&layer);
    // The composition is not null here, as HoldEffectsComposition turns null into a drop. The area
    // must be covered whole: a composition of 0 to 100 does not serve 90 to 110.
    if (found == Held().end() || (found->second.composition->GetBounds() & area) != area ||
        !StillMatches(found->second, layer))
        return nullptr;
    // The shared pointer keeps the composition alive for the caller even if another thread drops
    // the entry meanwhile.
    return found->second.composition;
}
