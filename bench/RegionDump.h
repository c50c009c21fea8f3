#pragma once
// Writes a selection as a full-size 8-bit mask (BenchDump.h), whatever part of the picture its
// own bitmap covers, for the benches whose result is a region.
#include "BenchDump.h"

#include "src/util/region/Region.h"

#include <vector>

namespace BenchDump {

inline bool WriteRegion(const std::string& path, const CRegion& region, int width, int height)
{
    std::vector<BYTE> row(static_cast<size_t>(width));
    Picture mask{width, height, 1};
    mask.row = [&](int y) -> const void* {
        for (int x = 0; x < width; ++x) row[size_t(x)] = region.GetValueAt(CPoint(x, y));
        return row.data();
    };
    return Write(path, mask);
}

} // namespace BenchDump
