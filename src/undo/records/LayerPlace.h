#pragma once
// A place in the layer tree, told by ids so that it survives layers being taken out and put
// back: the group that holds the layer (zero at top level) and the layer directly below it
// in that list (zero when it is the bottom one). Ids that no longer resolve count as none.
#include "platform/win/Guid.h"

class CArchive;
class CCompositeLayer;
class CLayer;
class CTavrinDoc;

struct LayerPlace {
    GUID parentGroupId;
    GUID layerBelowId;

    static LayerPlace Of(const CTavrinDoc& document, const CLayer& layer);
    CCompositeLayer* ResolveGroup(const CTavrinDoc& document) const;
    CLayer* ResolveLayerBelow(const CTavrinDoc& document) const;
    // The two ids, 16 bytes each.
    void Serialize(CArchive& ar);
};
