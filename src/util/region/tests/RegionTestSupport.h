#pragma once
// Regions and sources built from text grids for the region tests.
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/MaskPixels.h"
#include "src/util/region/Region.h"

#include <string>
#include <cstring>
#include <vector>

// A region whose mask is the grid ('#' full, '.' 0, a digit d the value d × 16) at topLeft.
inline CRegion RegionFrom(const std::vector<std::string>& rows, CPoint topLeft = {0, 0}, int depth = 8)
{
    CRegion region(depth);
    region.Create(CRect(topLeft, CSize(LONG(rows[0].size()), LONG(rows.size()))), 0, depth);
    const unsigned full = region.GetMaxValue();
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const unsigned v = c == '#' ? full : c == '.' ? 0 : unsigned(c - '0') * 16 * (full / 255);
            WriteMaskSample(*region.GetBitmap(), LONG(x), LONG(y), v);
        }
    return region;
}

// The region over a document rectangle as '#' (non-zero) and '.'.
inline std::vector<std::string> Picture(const CRegion& region, const CRect& area)
{
    std::vector<std::string> rows;
    for (LONG y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (LONG x = area.left; x < area.right; ++x) row += region.PtInRegion({x, y}) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline unsigned ValueAt(const CRegion& region, CPoint p)
{
    const CRect b = region.GetBounds();
    return ReadMaskSample(*region.GetBitmap(), p.x - b.left, p.y - b.top);
}

inline Kernel::CPtr<LockedBitmap> NewBitmap(int w, int h, int bpp, int order)
{
    Kernel::CPtr<LockedBitmap> b(new CMemoryBitmap);
    b->CreateBitmap(w, h, bpp, order, 0, true, 0);
    return b;
}
