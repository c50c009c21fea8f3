#pragma once
// IntensityMap: a one-channel coverage map that polygons are rasterised into with a fixed
// oversampling factor; the painting engine reads it as an alpha mask.
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/intensity/IPolygon.h"

class IntensityMap {
public:
    // A map of the size and depth (8 or 16), cleared to 0; it holds no bitmap when that fails.
    IntensityMap(CSize size, int bitDepth, int oversampling);

    LockedBitmap* GetBitmap() const { return m_bitmap.get(); }
    int GetOversampling() const { return m_oversampling; }
    void FillPolygons(const CPoint* points, const int* counts, int polygons, const O2DLtBase& transform, int fillRule,
                      bool coverage);

private:
    Kernel::CPtr<LockedBitmap> m_bitmap;
    int m_oversampling;
};
