#pragma once
// The composition of a layer with its effects: the effects laid down around the layer's
// pixels (or its clipping group's) over a document area, before the layer's opacity and
// blend mode. The renders compose it for each tile they draw; a composition made once for
// the whole layer elsewhere (the Layer Effects dialog's preview worker) may be held for the
// layer, and the renders then copy from it while it still matches the layer.
#include "platform/win/WinTypes.h"

#include <memory>

class CLayer;

// Fills canvas, made over the document area, with the layer's effects and pixels as the
// effects lay them down; false for a pixel format the effects do not draw. Reads only the
// layer (and, for a clipping group's base, the layers clipped to it), so a copy of a layer
// taken off the document may be composed on another thread.
bool ComposeLayerEffects(CLayer& layer, const CRect& area, CLayer& canvas);

// Holds a composition (ComposeLayerEffects over the layer's effects bounds) made for the
// layer as it is now, in place of any held before; null drops it. The layer drops it
// itself when its effects are opened or invalidated, when it is assigned and when it goes.
void HoldEffectsComposition(const CLayer& layer, std::shared_ptr<const CLayer> composition);
void DropEffectsComposition(const CLayer& layer);
// The held composition when it covers the area and the layer still has the effects,
// bitmap, place, mask and height map it was held with; null otherwise. Any thread.
std::shared_ptr<const CLayer> FindEffectsComposition(const CLayer& layer, const CRect& area);
