#pragma once
// The evaluation of a response curve: the curve is cut into cubic segments between
// neighbouring on-curve points, and an input pressure is read on the first segment that
// reaches it, at the parameter of its place between the segment's x ends.
#include "platform/geom2d/O2DCurve.h"
#include "platform/tablet/WinTab.h"

#include <array>
#include <vector>

class CPressureInputResponseCurves;

// One segment of a response curve, its points in curve units, with the x of its two ends.
class ParametricBezier {
public:
    ParametricBezier(double xStart, double xEnd) : m_xStart(xStart), m_xEnd(xEnd) {}
    void Set(CPoint p0, CPoint c1, CPoint c2, CPoint p3) { m_points = {p0, c1, c2, p3}; }
    // The point at t from 0 to 1, rounded to curve units.
    CPoint GetPoint(float t) const;
    double GetXStart() const { return m_xStart; }
    double GetXEnd() const { return m_xEnd; }

private:
    double m_xStart;
    double m_xEnd;
    std::array<CPoint, 4> m_points{};
};

std::vector<ParametricBezier> BuildResponseSegments(const O2DCurve& curve);
// The curve's output for the normalised input u, from 0 to 1; u itself beyond the curve.
double EvaluateResponseCurve(const O2DCurve& curve, double u);
// Reshapes the packet's pressure through its cursor's curve over the pressure range. The
// diagonal and a cursor without a curve leave it as the tablet sent it.
void ApplyPressureCurve(PACKET& packet, const CPressureInputResponseCurves* curves, int range);
