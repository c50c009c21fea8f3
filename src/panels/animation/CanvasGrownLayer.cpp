/*
 * Enlarges a layer to cover the canvas and cuts it down again, both by one Resize that says where
 * the kept pixels go.
 */
#include "src/panels/animation/CanvasGrownLayer.h"

#include "src/document/layer/Layer.h"
#include "src/document/doc/EditTarget.h"
#include "src/settings/Preferences.h"

bool GrowLayerToCanvas(CLayer& layer, const CRect& canvas)
{
    const CRect bounds = layer.GetBounds();
    CRect grown;
    grown.UnionRect(bounds, canvas);
    if (grown == bounds || !layer.GetBitmap()) return false;
    // Where the old pixels land in the grown bitmap: a layer at (10, 20) grown to a canvas at (0,
    // 0) puts them at (10, 20).
    const CPoint place(bounds.left - grown.left, bounds.top - grown.top);
    // Resizing moves the layer's origin with the pixels it keeps.
    return layer.Resize(grown.Size(), false, place, CPoint(0, 0), GetPreferences().GetBackColour(EditTarget::LayerPixels));
}

void TrimLayerToItsContent(CLayer& layer)
{
    // Has the bounds measured afresh, since the pixels may have changed since they were last
    // taken.
    layer.InvalidateContentBounds();
    const CRect content = layer.GetContentBounds(LayerPlane::Pixels, false);
    if (content.IsRectEmpty() || content == layer.GetBounds()) return;
    // Content bounds are in document coordinates, the source point in layer ones: content at 15 in
    // a layer at 10 starts at 5.
    const CPoint source(content.left - layer.GetTopLeft().x, content.top - layer.GetTopLeft().y);
    layer.Resize(content.Size(), false, CPoint(0, 0), source, RGB(255, 255, 255));
}
