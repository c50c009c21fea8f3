#pragma once
// Pixel work through selection regions, shared by layers and the layer selection object.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <optional>

class CRegion;
class LockedBitmap;

// The region itself when its mask has the depth, else the converted copy made in the slot;
// null when the conversion fails.
const CRegion* RegionAtDepth(const CRegion& region, int bitDepth, std::optional<CRegion>& converted);

// Moves the pixels of a bitmap placed at topLeft (document space) that lie under the old
// selection to where the new selection is, through the transform: what is left behind becomes
// the background colour (unless the deformer's selection mode is copy), and the moved pixels replace what they land on as far as the new
// selection covers it. Answers the document rectangle that changed.
CRect MoveSelectedPixels(LockedBitmap& bitmap, CPoint topLeft, const CRegion& oldSelection,
                         const CRegion& newSelection, const O2DLtBase& transform, DWORD background);
