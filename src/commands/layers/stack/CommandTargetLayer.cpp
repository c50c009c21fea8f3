/*
 * Chooses a command's target layer; a non-empty name decides alone, with no fallback to the given
 * or active layer if its lookup fails.
 */
#include "src/commands/layers/stack/CommandTargetLayer.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <utility>

CLayer* ResolveCommandLayer(CTavrinDoc& document, std::string& name, CLayer*& given)
{
    if (!name.empty()) return document.FindLayerByName(name);
    if (given) {
        CLayer* layer = std::exchange(given, nullptr);
        name = layer->GetName();
        return layer;
    }
    return document.GetActiveLayer();
}
