/*
 * Finds the band on the distance maps, which may be coarser than the picture, and paints it into
 * the full-size trimap as unknown runs. A narrow band made directly from the seed is then added at
 * full resolution.
 */
#include "src/smartselect/BorderBand.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The largest stored distance below +infinity, 0 when there is none.
float LargestFinite(const DistanceMap& map)
{
    float largest = 0;
    map.ForEachRun([&](int, const DistanceMap::Run& run, const float* values) {
        for (int i = 0; i < run.length; ++i)
            if (std::isfinite(values[i])) largest = std::max(largest, values[i]);
    });
    return largest;
}

} // namespace

void ComputeBorderBand(const Trimap& seed, const DistanceMap& selectedSide, const DistanceMap& unselectedSide,
                       float extent, Trimap* band)
{
    const int width = seed.GetWidth(), height = seed.GetHeight();
    const int scale = DistanceGridFactor(std::int64_t(width) * height);
    const int mw = selectedSide.GetWidth(), mh = selectedSide.GetHeight();
    // A 400 by 300 map has a diagonal of 500, so extent 0.5 gives a reach of 50 outwards and 12.5
    // inwards, before the halved largest distances limit them.
    const double reach = std::sqrt(double(mw) * mw + double(mh) * mh) * extent / 5;
    const double outer = std::min(reach, 0.5 * LargestFinite(selectedSide));
    const double inner = std::min(reach * 0.25, 0.5 * LargestFinite(unselectedSide));
    for (int y = 0; y < mh; ++y) {
        const int top = std::min(height, scale * y), bottom = std::min(height, scale * (y + 1));
        for (int x = 0; x < mw;) {
            const auto inBand = [&](int at) {
                return !(selectedSide.Get(at, y) > outer) && !(unselectedSide.Get(at, y) > inner);
            };
            if (!inBand(x)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < mw && inBand(end)) ++end;
            // A map cell covers scale pixels each way: at scale 4, cell 2 starts at pixel 8 and is
            // cut at the picture's edge.
            const int left = std::min(width, scale * x), right = end == mw ? width : std::min(width, scale * end);
            for (int row = top; row < bottom && right > left; ++row) band->SetRun(left, row, right - left, TrimapUnknown);
            x = end;
        }
    }
    // The narrow band is added only if both labels survive beside it.
    const std::unique_ptr<Trimap> edge(seed.MakeUnknownBand(2, nullptr));
    if (edge->HasLabel(TrimapForeground) && edge->HasLabel(TrimapBackground)) band->CopyLabel(*edge, TrimapUnknown, nullptr);
}
