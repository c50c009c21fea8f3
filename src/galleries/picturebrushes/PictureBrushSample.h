#pragma once
// The stroke sample of a picture brush: one stroke of the tip across a white bitmap, its cells
// no taller than the bitmap. The sample's brush starts its own generator from the same seed,
// so a tip that picks cells at random draws the same sample every time.
#include "src/util/bitmap/LockedBitmap.h"

class VirUVPictureBrushTip;

// A 32-bit sample of width by height; null when the bitmap cannot be made. The tip keeps its
// size.
Kernel::CPtr<LockedBitmap> RenderPictureBrushSample(VirUVPictureBrushTip& tip, int width, int height);
