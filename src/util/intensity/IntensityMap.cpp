/*
 * Creates the grey bitmap of the map and hands each fill to a fresh CIPolygon, so no rule or flag
 * carries over from one fill to the next.
 */
#include "src/util/intensity/IntensityMap.h"

#include "src/util/bitmap/MemoryBitmap.h"

IntensityMap::IntensityMap(CSize size, int bitDepth, int oversampling)
    : m_oversampling(oversampling)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (bitmap->CreateBitmap(size.cx, size.cy, bitDepth, Kernel::ColourOrder::Grey, 0, true, 0)) m_bitmap = bitmap;
}

void IntensityMap::FillPolygons(const CPoint* points, const int* counts, int polygons, const O2DLtBase& transform,
                                int fillRule, bool coverage)
{
    CIPolygon polygon;
    polygon.SetFillRule(fillRule);
    polygon.SetCoverage(coverage);
    // Without a bitmap this passes null, which is reported and draws nothing.
    polygon.RasterisePolygons(m_bitmap.get(), points, counts, polygons, transform, m_oversampling);
}
