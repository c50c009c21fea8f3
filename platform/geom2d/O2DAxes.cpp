#include "platform/geom2d/O2DAxes.h"

#include "platform/geom2d/O2DTransform.h"

#include <cmath>

namespace {
// A rotation built from an angle leaves its zero coefficients at about 1e-16.
constexpr double kAxisNoise = 1e-12;

bool Zero(double value) { return std::fabs(value) <= kAxisNoise; }
} // namespace

std::optional<AxisLineMap> AxisLineMapOf(const O2DLtBase& t)
{
    if (t.GetDeterminant() == 0) return std::nullopt;
    if (Zero(t.GetM12()) && Zero(t.GetM21())) return AxisLineMap{false, t.GetM22(), t.GetM23(), t.GetM11(), t.GetM13()};
    if (Zero(t.GetM11()) && Zero(t.GetM22())) return AxisLineMap{true, t.GetM12(), t.GetM13(), t.GetM21(), t.GetM23()};
    return std::nullopt;
}
