#pragma once
// What painting acts on: a plane of the current layer, the mask of the current filter item
// of a filter layer, or the stored selection channel whose id is the document's current
// channel id.
#include "src/document/layer/Layer.h"

namespace EditTarget {
enum : int {
    LayerPixels = LayerPlane::Pixels,
    LayerMask = LayerPlane::Mask,
    HeightMap = LayerPlane::HeightMap,
    FilterMask = LayerPlane::FilterMask,
    AlphaChannel = -5,
};

// The targets whose content is a one-channel mask (-2 to -5).
constexpr bool IsMaskTarget(int target)
{
    return target <= LayerMask && target >= AlphaChannel;
}
} // namespace EditTarget
