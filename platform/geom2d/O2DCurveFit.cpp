// Trail cleaning and Bézier fitting (Schneider's algorithm: least-squares cubics with
// Newton-Raphson reparameterisation, split at the worst point until within the tolerance).
#include "platform/geom2d/O2DGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
using Pt = O2DDblPoint;

double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
double Length(Pt a) { return std::hypot(a.x, a.y); }
// A zero vector stays zero instead of being divided by its length.
Pt Unit(Pt a)
{
    const double l = Length(a);
    return l > 0 ? a * (1 / l) : Pt();
}

struct FitBezier {
    Pt p[4];
    Pt At(double t) const { return O2DParametricBezier(p[0], p[1], p[2], p[3]).PointAt(t); }
};

// First guess of each point's parameter: its distance along the trail, scaled to 0 to 1. Points
// (0,0), (3,4), (3,9) have steps of 5 and 5 and get 0, 0.5, 1.
std::vector<double> ChordLengths(const std::vector<Pt>& d, int first, int last)
{
    std::vector<double> u(size_t(last - first + 1), 0.0);
    for (int i = first + 1; i <= last; ++i) u[size_t(i - first)] = u[size_t(i - first - 1)] + d[size_t(i)].Distance(d[size_t(i - 1)]);
    const double total = u.back();
    for (double& v : u) v = total > 0 ? v / total : 0;
    return u;
}

// The end points and the tangent directions are fixed, so only the two handle lengths are unknown;
// they come from a 2 by 2 least-squares system. Both tangents are unit vectors pointing into the
// run, the second one backwards from the last point.
FitBezier GenerateBezier(const std::vector<Pt>& d, int first, int last, const std::vector<double>& u, Pt tHat1,
                         Pt tHat2)
{
    double c[2][2] = {}, x[2] = {};
    const Pt p0 = d[size_t(first)], p3 = d[size_t(last)];
    for (int i = 0; i <= last - first; ++i) {
        const double t = u[size_t(i)], s = 1 - t;
        const Pt a1 = tHat1 * (3 * t * s * s), a2 = tHat2 * (3 * t * t * s);
        c[0][0] += Dot(a1, a1);
        c[0][1] += Dot(a1, a2);
        c[1][1] += Dot(a2, a2);
        // What the handles must account for. Each inner control point is its end point plus a
        // handle, so the end points take the weights of the inner control points as well.
        const Pt tmp = d[size_t(first + i)] - (p0 * (s * s * s + 3 * t * s * s) + p3 * (3 * t * t * s + t * t * t));
        x[0] += Dot(a1, tmp);
        x[1] += Dot(a2, tmp);
    }
    c[1][0] = c[0][1];
    const double det = c[0][0] * c[1][1] - c[1][0] * c[0][1];
    double alpha1 = 0, alpha2 = 0;
    if (std::fabs(det) > 1e-12) {
        alpha1 = (x[0] * c[1][1] - x[1] * c[0][1]) / det;
        alpha2 = (c[0][0] * x[1] - c[1][0] * x[0]) / det;
    }
    const double segment = p0.Distance(p3);
    const double epsilon = 1e-6 * segment;
    // A negative or vanishing length would flip or collapse a handle, so both fall back to a third
    // of the chord. This also catches a singular system, whose lengths were left at 0.
    if (alpha1 < epsilon || alpha2 < epsilon) alpha1 = alpha2 = segment / 3;
    return {{p0, p0 + tHat1 * alpha1, p3 + tHat2 * alpha2, p3}};
}

// One Newton step towards the parameter where the line from the curve to the point is
// perpendicular to the tangent. A denominator near zero keeps the old parameter.
double NewtonRoot(const FitBezier& q, Pt p, double t)
{
    const O2DParametricBezier curve(q.p[0], q.p[1], q.p[2], q.p[3]);
    const Pt qt = curve.PointAt(t), d1 = curve.TangentAt(t);
    // Second derivative of the cubic.
    const double s = 1 - t;
    const Pt d2 = (q.p[2] - q.p[1] * 2 + q.p[0]) * (6 * s) + (q.p[3] - q.p[2] * 2 + q.p[1]) * (6 * t);
    const double numerator = Dot(qt - p, d1);
    const double denominator = Dot(d1, d1) + Dot(qt - p, d2);
    return std::fabs(denominator) < 1e-12 ? t : std::clamp(t - numerator / denominator, 0.0, 1.0);
}

// Checks only the inner points, since the curve passes through both ends. It answers a plain
// distance, not a squared one, and sets split to the worst point, the later one on a tie.
double MaxError(const std::vector<Pt>& d, int first, int last, const FitBezier& q, const std::vector<double>& u,
                int& split)
{
    double worst = 0;
    split = (first + last + 1) / 2;
    for (int i = first + 1; i < last; ++i) {
        const double e = q.At(u[size_t(i - first)]).Distance(d[size_t(i)]);
        if (e >= worst) {
            worst = e;
            split = i;
        }
    }
    return worst;
}

// Fits runs of one point list recursively. It holds the list by reference, so the list must
// outlive it, and the segment budget is shared by all calls of Fit on the same object.
class CFitter {
public:
    CFitter(const std::vector<Pt>& d, double tolerance, int maxSegments) : m_d(d), m_tolerance(tolerance), m_budget(maxSegments) {}

    void Fit(int first, int last, Pt tHat1, Pt tHat2, std::vector<FitBezier>& out)
    {
        const double segment = m_d[size_t(first)].Distance(m_d[size_t(last)]);
        // Two points, or a budget that has run down, take one cubic with handles of a third of the
        // chord and no error check. A run still waiting therefore gets its piece, and the curve
        // reaches its end without gaps.
        if (last - first == 1 || m_budget <= 1) {
            out.push_back({{m_d[size_t(first)], m_d[size_t(first)] + tHat1 * (segment / 3),
                            m_d[size_t(last)] + tHat2 * (segment / 3), m_d[size_t(last)]}});
            --m_budget;
            return;
        }
        std::vector<double> u = ChordLengths(m_d, first, last);
        FitBezier q = GenerateBezier(m_d, first, last, u, tHat1, tHat2);
        int split = 0;
        double error = MaxError(m_d, first, last, q, u, split);
        if (error <= m_tolerance) {
            out.push_back(q);
            --m_budget;
            return;
        }
        // Reparameterising is tried only when the fit is already close: at tolerance 4, an error
        // of 10 gets up to four rounds, while one of 20 is split at once.
        if (error <= 4 * m_tolerance) {
            for (int iteration = 0; iteration < 4; ++iteration) {
                for (int i = 0; i <= last - first; ++i) u[size_t(i)] = NewtonRoot(q, m_d[size_t(first + i)], u[size_t(i)]);
                q = GenerateBezier(m_d, first, last, u, tHat1, tHat2);
                error = MaxError(m_d, first, last, q, u, split);
                if (error <= m_tolerance) {
                    out.push_back(q);
                    --m_budget;
                    return;
                }
            }
        }
        // Keeps at least one step on each side, so that the recursion ends and both neighbours of
        // the split exist.
        split = std::clamp(split, first + 1, last - 1);
        // Points backwards along the trail: neighbours (0,0) and (10,0) give (-1,0). The left half
        // ends on it and the right half starts on its opposite, which makes the join smooth.
        const Pt centre = Unit(m_d[size_t(split - 1)] - m_d[size_t(split + 1)]);
        Fit(first, split, tHat1, centre, out);
        Fit(split, last, centre * -1, tHat2, out);
    }

private:
    const std::vector<Pt>& m_d;
    double m_tolerance;
    int m_budget;
};

// Whether the direction turns by more than the angle (degrees) at point i.
bool IsCorner(const std::vector<Pt>& d, size_t i, int cornerAngle)
{
    // The cosine falls as the turn grows, so a smaller product means a sharper turn. At 60 degrees
    // the limit is 0.5, and a right-angle turn, with product 0, counts as a corner.
    const Pt a = Unit(d[i] - d[i - 1]), b = Unit(d[i + 1] - d[i]);
    return Dot(a, b) < std::cos(cornerAngle * 3.14159265358979323846 / 180.0);
}
} // namespace

// Compacts the trail in one pass and answers the number of points kept. A write does not get ahead
// of the read, so dest may be the source itself; otherwise it needs room for count points. The
// types are compacted in place alongside.
int O2DGeometry::Clean(const CPoint* source, CPoint* dest, int count, int, int minDistance, std::uint16_t* types)
{
    if (!source || !dest || count <= 0) return 0;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CPoint p = source[i];
        if (kept > 0 && std::hypot(double(p.x - dest[kept - 1].x), double(p.y - dest[kept - 1].y)) < minDistance)
            continue;
        // A point on the straight line through its neighbours adds nothing.
        if (kept >= 2) {
            const CPoint a = dest[kept - 2], b = dest[kept - 1];
            const long long cross = (long long)(b.x - a.x) * (p.y - a.y) - (long long)(b.y - a.y) * (p.x - a.x);
            const long long along = (long long)(b.x - a.x) * (p.x - b.x) + (long long)(b.y - a.y) * (p.y - b.y);
            // The point must also lead onwards. After (0,0) and (4,0), the point (9,0) replaces
            // (4,0), but (2,0) has a negative product and is kept as a reversal.
            if (cross == 0 && along >= 0) {
                dest[kept - 1] = p;
                if (types) types[kept - 1] = types[i];
                continue;
            }
        }
        dest[kept] = p;
        if (types) types[kept] = types[i];
        ++kept;
    }
    return kept;
}

bool O2DGeometry::FitCurve(O2DCurve& curve, const O2DArrayPoint& trail, bool closed, int tolerance, int,
                           int cornerAngle, int, int, int maxSegments, const O2DDblPoint* startTangent,
                           const O2DDblPoint* endTangent)
{
    std::vector<Pt> d;
    // Repeated points are dropped because a step of length zero has no direction for the corner
    // test or the tangents.
    for (const CPoint& p : trail)
        if (d.empty() || d.back() != Pt(p)) d.push_back(Pt(p));
    if (closed && d.size() > 1 && d.back() != d.front()) d.push_back(d.front());
    // Returns before the curve is touched, so a failed call leaves it as it was.
    if (d.size() < 2) return false;
    curve.StartCurve(d.front().Round());
    // Corners split the trail into runs that are fitted apart.
    std::vector<size_t> breaks{0};
    for (size_t i = 1; i + 1 < d.size(); ++i)
        if (IsCorner(d, i, cornerAngle)) breaks.push_back(i);
    breaks.push_back(d.size() - 1);
    CFitter fitter(d, std::max(tolerance, 0), std::max(maxSegments, 1));
    for (size_t b = 0; b + 1 < breaks.size(); ++b) {
        const int first = int(breaks[b]), last = int(breaks[b + 1]);
        Pt tHat1 = Unit(d[size_t(first + 1)] - d[size_t(first)]);
        // The end tangent points back into the trail, and a caller's must do the same: for a trail
        // running right, the start is (1,0) and the end (-1,0).
        Pt tHat2 = Unit(d[size_t(last - 1)] - d[size_t(last)]);
        if (b == 0 && startTangent) tHat1 = Unit(*startTangent);
        if (b + 2 == breaks.size() && endTangent) tHat2 = Unit(*endTangent);
        std::vector<FitBezier> pieces;
        fitter.Fit(first, last, tHat1, tHat2, pieces);
        // A piece starts where the one before it ended, so only its control points and end node
        // are added.
        for (const FitBezier& q : pieces)
            curve.AddCubic(q.p[1].Round(), q.p[2].Round(), q.p[3].Round(), O2DCornerKind::Smooth,
                           O2DCornerKind::Smooth, true);
    }
    if (closed) curve.AddClose();
    return true;
}
