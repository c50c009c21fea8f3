/*
 * Reshapes a pen packet's pressure through the response curve of its cursor. ApplyPressureCurve
 * divides the pressure by the range, EvaluateResponseCurve reads the output from the segments that
 * BuildResponseSegments cuts, and the result is scaled back into the packet. The segments are
 * built anew for each evaluation and nothing is kept between packets.
 */
#include "src/tablet/PressureResponse.h"

#include "src/tablet/PressureProfiles.h"
#include "src/tablet/ResponseCurve.h"

#include <algorithm>
#include <cmath>

CPoint ParametricBezier::GetPoint(float t) const
{
    const double s = 1.0 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = double(t) * t * t;
    const auto mix = [&](auto coordinate) {
        return int(std::lround(a * coordinate(m_points[0]) + b * coordinate(m_points[1]) + c * coordinate(m_points[2]) +
                               d * coordinate(m_points[3])));
    };
    return CPoint(mix([](CPoint p) { return double(p.x); }), mix([](CPoint p) { return double(p.y); }));
}

std::vector<ParametricBezier> BuildResponseSegments(const O2DCurve& curve)
{
    std::vector<ParametricBezier> segments;
    const int count = curve.GetPointCount();
    int i = 0;
    while (i < count && !curve.IsOnCurve(i)) ++i;
    for (int j = i + 1; j < count; ++j) {
        if (!curve.IsOnCurve(j)) continue;
        const CPoint p0 = curve.GetPoint(i), p3 = curve.GetPoint(j);
        // Two control points between the ends, as at indices 0 to 3, make a cubic; any other
        // spacing becomes a straight segment with its controls on the ends.
        const bool cubic = j - i == 3;
        ParametricBezier segment(double(p0.x) / kResponseCurveUnit, double(p3.x) / kResponseCurveUnit);
        segment.Set(p0, cubic ? curve.GetPoint(i + 1) : p0, cubic ? curve.GetPoint(j - 1) : p3, p3);
        segments.push_back(segment);
        i = j;
    }
    return segments;
}

double EvaluateResponseCurve(const O2DCurve& curve, double u)
{
    for (const ParametricBezier& segment : BuildResponseSegments(curve)) {
        const double start = segment.GetXStart(), end = segment.GetXEnd();
        // A segment with almost no width is passed over, because the division below needs a width
        // above zero.
        if (u > end || std::abs(end - start) <= 1e-6) continue;
        const float t = float((u - start) / (end - start));
        return std::clamp(double(segment.GetPoint(t).y) / kResponseCurveUnit, 0.0, 1.0);
    }
    return u;
}

void ApplyPressureCurve(PACKET& packet, const CPressureInputResponseCurves* curves, int range)
{
    const O2DCurve* curve = curves ? curves->GetCurve(packet.pkCursor) : nullptr;
    if (!curve || IsIdentityCurve(*curve)) return;
    range = std::max(1, range);
    const double result = EvaluateResponseCurve(*curve, double(packet.pkNormalPressure) / range);
    // Halves round upward: a range of 1023 and a result of 0.5 give 511.5, stored as 512.
    packet.pkNormalPressure = UINT(std::max(0.0, std::floor(range * result + 0.5)));
}
