#pragma once
// Moving the layers of every animation frame when the canvas origin moves.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

class CTavrinDoc;
class CUndoFrameChange;

// Adds the offset to every item of every frame and returns the record that puts the frames
// back (null when there are no frames or undo is off).
Kernel::CPtr<CUndoFrameChange> ShiftFrameItems(CTavrinDoc& document, CPoint offset);
