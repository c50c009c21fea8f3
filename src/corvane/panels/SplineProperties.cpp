/*
 * Stores a spline as a list of knot items plus an optional linear flag, and rebuilds it from such
 * a list, skipping knots that are incomplete or not finite.
 */
#include "src/corvane/panels/SplineProperties.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OndixCorvane {

namespace {
constexpr const char* kLinearKey = "Linear";
}

void WriteSplineKnots(IClassProperty& list, const Kernel::CSpline& curve)
{
    // Written only when set; the reader takes a missing key as not linear.
    if (curve.m_linear) list.SetValue(kLinearKey, CVariant(1));
    for (const Kernel::CSpline::Knot& knot : curve.GetKnots()) {
        IClassProperty& stored = *list.AddChild(IClassProperty::ITEM_TAG);
        stored.SetValue("X", CVariant(knot.x));
        stored.SetValue("Y", CVariant(knot.y));
    }
}

bool ReadSplineKnots(const IClassProperty& list, Kernel::CSpline& curve, int maxKnots)
{
    std::vector<double> x, y;
    for (const IClassProperty* stored : list.GetItems()) {
        double kx = 0, ky = 0;
        if (!GetPropDouble(*stored, "X", kx) || !GetPropDouble(*stored, "Y", ky) || !std::isfinite(kx) || !std::isfinite(ky)) continue;
        x.push_back(std::clamp(kx, 0.0, 1.0));
        y.push_back(std::clamp(ky, 0.0, 1.0));
        if (int(x.size()) == maxKnots) break;
    }
    // Built apart from the caller's curve, so a failed Set leaves that one as it was. The flag is
    // set before UpdateFromKnots, and the finished spline is copied last.
    Kernel::CSpline read;
    if (!read.Set(x.data(), y.data(), int(x.size()))) return false;
    int linear = 0;
    read.m_linear = GetPropInt(list, kLinearKey, linear) && linear != 0;
    read.UpdateFromKnots();
    curve = read;
    return true;
}

} // namespace OndixCorvane
