#include "src/galleries/picturebrushes/PictureBrushSample.h"

#include "platform/kernel/ColourOrder.h"
#include "src/drawingengine/viruv/PictureBrush.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/paintcontext/WinPaintContext.h"

Kernel::CPtr<LockedBitmap> RenderPictureBrushSample(VirUVPictureBrushTip& tip, int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    const CSize cell = tip.GetCellSize();
    const int scale = cell.cy > height ? height * 100 / cell.cy : 100;
    const int scaledWidth = cell.cx * scale / 100;
    Kernel::CPtr<LockedBitmap> sample = new LockedLTB;
    if (!sample->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, 0xFFFFFFFF)) return nullptr;
    WinPaintContext context;
    context.SetTarget(sample.get());
    CPictureBrush brush(&tip);
    context.m_brush = &brush;
    const int size = tip.GetDiameter();
    tip.SetDiameter(height);
    brush.GetRandom().Seed(1);
    context.BeginStroke(CPoint(scaledWidth / 2, height / 2));
    context.StrokeTo(CPoint(width, height / 2));
    context.m_brush = nullptr;
    tip.SetDiameter(size);
    return sample;
}
