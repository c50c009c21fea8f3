#include "platform/geom2d/O2DAxes.h"

#include "platform/geom2d/O2DTransform.h"

#include <cmath>

namespace {
// A rotation built from an angle leaves its zero coefficients at about 1e-16.
constexpr double kAxisNoise = 1e-12;

bool Zero(double value) { return std::fabs(value) <= kAxisNoise; }
} // namespace

bool KeepsAxes(const O2DLtBase& transform)
{
    return Zero(transform.GetM12()) && Zero(transform.GetM21()) && transform.GetDeterminant() != 0;
}

bool SwapsAxes(const O2DLtBase& transform)
{
    return Zero(transform.GetM11()) && Zero(transform.GetM22()) && transform.GetDeterminant() != 0;
}
