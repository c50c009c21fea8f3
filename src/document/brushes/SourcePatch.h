#pragma once
// The pixels of a document rectangle that the clone, smudge and filter brushes read: all
// visible layers, or what the document edits (the active layer's pixels or the edited mask).
#include "src/util/bitmap/LockedBitmap.h"

class CTavrinDoc;

// A new bitmap of the rectangle's size in the document's edit format, transparent where
// nothing covers it; none when it cannot be made. With allLayers the visible layers are drawn
// (the active layer's mask switched off meanwhile when maskOff is set and the mask is edited).
Kernel::CPtr<LockedBitmap> BuildSourcePatch(CTavrinDoc& document, const CRect& rect, bool allLayers, bool maskOff);
