#pragma once
// The stroke preview of the brush options dialog: one stroke of the tip across a white bitmap,
// the tip drawn no larger than the bitmap's height less 15. The stroke's brush starts its own
// generator from the same seed, so the preview of a tip is the same every time.
#include "src/util/bitmap/LockedBitmap.h"

class VirUVBrushTip;

// A 32-bit preview; null when the bitmap cannot be made. The tip keeps its size.
Kernel::CPtr<LockedBitmap> RenderBrushPreview(VirUVBrushTip& tip, int width, int height);
