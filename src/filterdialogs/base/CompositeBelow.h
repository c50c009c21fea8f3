#pragma once
// The picture under the active layer, from which histograms and automatic adjustments are
// taken when an adjustment layer is being created: the visible layers below the active one
// in its list (its group's, or the document's), drawn bottom first onto a transparent bitmap
// of the canvas's size and format, with one progress step per layer.
#include "platform/kernel/RefCount.h"

class CTavrinDoc;
class LockedBitmap;
class OCProgress;

// Null when the bitmap cannot be made. The progress, when given, gets one step per layer.
Kernel::CPtr<LockedBitmap> BuildCompositeBelow(const CTavrinDoc& document, OCProgress* progress);
