/*
 * Draws a single stroke on a bitmap by lending the brush to a temporary paint context.
 */
#include "src/drawingengine/viruv/SampleStroke.h"

#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/util/paintcontext/WinPaintContext.h"

void PaintSampleStroke(Kernel::CBaseBitmap& target, VirUVBrush& brush, CPoint from, CPoint to)
{
    WinPaintContext context;
    context.SetTarget(&target);
    context.m_brush = &brush;
    // Seeding has to come before BeginStroke, since the first dab may already draw random numbers.
    brush.GetRandom().Seed(1);
    context.BeginStroke(from);
    context.StrokeTo(to);
    context.m_brush = nullptr;
}
