/*
 * Paints one sample stroke with a picture-brush tip on a white bitmap of the requested size.
 */
#include "src/galleries/picturebrushes/PictureBrushSample.h"

#include "platform/kernel/ColourOrder.h"
#include "src/drawingengine/viruv/PictureBrush.h"
#include "src/drawingengine/viruv/SampleStroke.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/util/bitmap/LockedLTB.h"

Kernel::CPtr<LockedBitmap> RenderPictureBrushSample(VirUVPictureBrushTip& tip, int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    const CSize cell = tip.GetCellSize();
    // A whole percentage: a cell 200 wide and 400 high in a height of 100 gives 25, so the width
    // becomes 50 and the stroke starts at x = 25.
    const int scale = cell.cy > height ? height * 100 / cell.cy : 100;
    const int scaledWidth = cell.cx * scale / 100;
    Kernel::CPtr<LockedBitmap> sample = new LockedLTB;
    if (!sample->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, 0xFFFFFFFF)) return nullptr;
    CPictureBrush brush(&tip);
    const int size = tip.GetDiameter();
    tip.SetDiameter(height);
    PaintSampleStroke(*sample, brush, CPoint(scaledWidth / 2, height / 2), CPoint(width, height / 2));
    // The caller's tip was only borrowed at the sample's size, so its own diameter goes back.
    tip.SetDiameter(size);
    return sample;
}
