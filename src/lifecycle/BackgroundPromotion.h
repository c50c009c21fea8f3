#pragma once
// Turning the background layer into an ordinary layer that can hold transparency, as the
// erasing tools and commands do first, within their own undo step.
#include "platform/kernel/RefCount.h"

class CLayer;
class CTavrinDoc;
class CUndoEvent;

// Changes the layer and answers the record that changes it back, for the caller's step (null
// when no record can be made).
Kernel::CPtr<CUndoEvent> PromoteBackgroundLayer(CTavrinDoc& document, CLayer& layer);
