/*
 * Moves a curve's knots apart on whole levels, then writes the levels back as fractions and has
 * the curve recomputed. The work is done on a list of integers, so the gap is compared exactly.
 */
#include "src/corvane/panels/KnotSpacing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OndixCorvane {

// The small addition makes up for a product that lands just under a whole number, which floor
// would otherwise take one level down.
int KnotLevel(double x)
{
    // A level divided by 255 and multiplied again comes back as that level.
    return int(std::floor(x * kCurveTop + 1e-7));
}

void SpaceKnots(Kernel::CSpline& curve)
{
    std::vector<Kernel::CSpline::Knot>& knots = curve.GetKnots();
    const size_t n = knots.size();
    // An empty curve must leave here, since n - 1 would wrap round in the backward loop.
    if (n == 0) return;
    std::vector<int> v(n);
    for (size_t j = 0; j < n; ++j) v[j] = KnotLevel(knots[j].x);
    bool changed = true;
    // Levels 254, 255, 255 go forward to 254, 256, 258 and backward to 251, 253, 255; the next
    // pass changes nothing and ends the loop. A backward push can take a level below 0, which the
    // next forward pass corrects.
    for (size_t pass = 0; changed && pass <= n; ++pass) {
        const std::vector<int> before = v;
        for (size_t j = 0; j + 1 < n; ++j) {
            v[j] = std::max(v[j], 0);
            if (v[j + 1] - v[j] < kKnotGap) v[j + 1] = v[j] + kKnotGap;
        }
        for (size_t j = n - 1; j-- > 0;) {
            v[j + 1] = std::min(v[j + 1], kCurveTop);
            if (v[j + 1] - v[j] < kKnotGap) v[j] = v[j + 1] - kKnotGap;
        }
        changed = v != before;
    }
    // Every knot lands on a whole level, even one that was not pushed: an x of 0.5 becomes 127 /
    // 255.
    for (size_t j = 0; j < n; ++j) knots[j].x = std::clamp(v[j], 0, kCurveTop) / double(kCurveTop);
    curve.UpdateFromKnots();
}

} // namespace OndixCorvane
