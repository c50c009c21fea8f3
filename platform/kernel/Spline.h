#pragma once
// Kernel::CSpline: a curve through knots in the unit square, evaluated linearly between knots
// or as a natural cubic spline. Used for tone curves and shear curves.
#include <cstddef>
#include <vector>

class CArchive;

namespace Kernel {

class CSpline {
public:
    struct Knot {
        double x = 0;
        double y = 0;
        bool operator==(const Knot&) const = default;
    };

    // The straight line through (0, 0) and (1, 1).
    CSpline();

    // Replaces the knots with n nodes (sorted by x, values clamped to 0..1, the last of several
    // at one x kept); false for n < 2.
    bool Set(const double* x, const double* y, int n);
    // Adds a knot in x order (a knot at the same x is replaced).
    void AddKnot(double x, double y);
    // Copies the curve into target with each knot's x as x * xScale + xOffset and y likewise.
    void CopyScale(CSpline& target, double xScale, double xOffset, double yScale, double yOffset) const;
    // Recomputes the cubic coefficients after knots were changed directly.
    void UpdateFromKnots();
    std::vector<Knot>& GetKnots() { return m_knots; }
    const std::vector<Knot>& GetKnots() const { return m_knots; }

    bool m_linear = false;

    double LinearInterpolate(double x) const;
    double CubicInterpolate(double x) const;
    // Linear or cubic as the flag says; the result is clamped to 0..1.
    double Evaluate(double x) const;

    // Archive form: the linear flag, the knot count and the knots; a count beyond the archive
    // or below 2, and knots that are not finite numbers, are refused.
    void Serialize(CArchive& ar);

    bool operator==(const CSpline& o) const { return m_linear == o.m_linear && m_knots == o.m_knots; }

private:
    size_t SegmentOf(double x) const;

    std::vector<Knot> m_knots;
    std::vector<double> m_second; // second derivatives at the knots
};

} // namespace Kernel
