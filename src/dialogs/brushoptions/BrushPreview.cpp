/*
 * Renders a tip's sample stroke by shrinking the tip for the time of the drawing and then
 * restoring its diameter.
 */
#include "src/dialogs/brushoptions/BrushPreview.h"

#include "platform/kernel/ColourOrder.h"
#include "src/drawingengine/viruv/SampleStroke.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>

Kernel::CPtr<LockedBitmap> RenderBrushPreview(VirUVBrushTip& tip, int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    Kernel::CPtr<LockedBitmap> preview = new LockedLTB;
    if (!preview->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, 0xFFFFFFFF)) return nullptr;
    const int size = tip.GetDiameter();
    // For a tip of 200 on 300 by 60, drawn is 45 and margin 22 + 10 = 32, so the stroke runs from
    // x 32 to 268. At heights up to 15 the size stays at 1.
    const int drawn = std::max(1, std::min(size, height - 15));
    tip.SetDiameter(drawn);
    const int margin = drawn / 2 + 10;
    VirUVBrush brush(&tip);
    PaintSampleStroke(*preview, brush, CPoint(margin, height / 2), CPoint(width - margin, height / 2));
    tip.SetDiameter(size);
    return preview;
}
