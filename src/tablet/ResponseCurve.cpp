/*
 * Builds response curves from normalised nodes and recognises the diagonal, which
 * ApplyPressureCurve skips. MakeResponseCurve joins the nodes in the order given and neither sorts
 * nor checks them.
 */
#include "src/tablet/ResponseCurve.h"

#include <cmath>

int ToCurveUnits(double value) { return int(std::floor(value * kResponseCurveUnit + 0.5)); }

namespace {

CPoint ToCurvePoint(O2DDblPoint point) { return CPoint(ToCurveUnits(point.x), ToCurveUnits(point.y)); }

} // namespace

std::unique_ptr<O2DCurve> MakeResponseCurve(const std::vector<O2DDblPoint>& nodes)
{
    auto curve = std::make_unique<O2DCurve>();
    const O2DDblPoint* previous = nullptr;
    for (const O2DDblPoint& node : nodes) {
        if (!previous) {
            curve->StartCurve(ToCurvePoint(node));
        } else {
            const auto along = [&](double share) {
                return ToCurvePoint({previous->x + (node.x - previous->x) * share, previous->y + (node.y - previous->y) * share});
            };
            // From (0, 0) to (1, 1) the controls land on 3333 and 6667, so x advances evenly with
            // the parameter that EvaluateResponseCurve uses.
            curve->AddCubic(along(1.0 / 3), along(2.0 / 3), ToCurvePoint(node), O2DCornerKind::Smooth, O2DCornerKind::Smooth, true);
        }
        // Points into the caller's list, which stays unchanged while the loop runs.
        previous = &node;
    }
    return curve;
}

bool IsIdentityCurve(const O2DCurve& curve)
{
    if (curve.GetOnCurveCount() != 2 || curve.GetPointCount() < 2) return false;
    return curve.GetPoint(0) == CPoint(0, 0) && curve.GetPoint(curve.GetPointCount() - 1) == CPoint(kResponseCurveUnit, kResponseCurveUnit);
}

std::unique_ptr<O2DCurve> MakeDiagonalCurve() { return MakeResponseCurve({{0, 0}, {1, 1}}); }
