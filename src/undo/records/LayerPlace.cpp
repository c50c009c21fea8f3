/*
 * Turns a layer's position into ids and finds the group and neighbour again from them, so that a
 * record holds no pointers into the document.
 */
#include "src/undo/records/LayerPlace.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"

LayerPlace LayerPlace::Of(const CTavrinDoc& document, const CLayer& layer)
{
    LayerPlace place;
    if (const CCompositeLayer* group = layer.GetParentGroup()) place.parentGroupId = group->GetId();
    if (const CLayer* below = document.GetPrevLayer(&layer)) place.layerBelowId = below->GetId();
    return place;
}

CCompositeLayer* LayerPlace::ResolveGroup(const CTavrinDoc& document) const
{
    // A found layer that is not a group also gives null, so callers must expect none even when the
    // id resolves.
    CLayer* group = document.FindLayerById(parentGroupId);
    return group ? group->AsGroup() : nullptr;
}

CLayer* LayerPlace::ResolveLayerBelow(const CTavrinDoc& document) const
{
    return document.FindLayerById(layerBelowId);
}

void LayerPlace::Serialize(CArchive& ar)
{
    OCFF::Serialize(ar, parentGroupId);
    OCFF::Serialize(ar, layerBelowId);
}
