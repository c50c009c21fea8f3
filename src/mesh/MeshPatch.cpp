/*
 * Evaluates, inverts, cuts and transforms a Coons patch whose only state is its four boundary
 * curves. FromNode fills them from the net, and the other methods work on whatever they hold.
 * Finding the parameters of a point takes two stages: HitTest quarters the patch with Split4 until
 * FlatEdges reports both pairs flat and solves a plain quadrilateral, then Locate corrects that
 * start with NewtonStep on the curved surface.
 */
#include "src/mesh/MeshPatch.h"

#include <algorithm>
#include <cmath>

namespace {
// Solves the bilinear map of a quad's corners for p by Newton's method from the centre;
// false when it does not converge inside the unit square.
bool BilinearInverse(O2DDblPoint p00, O2DDblPoint p10, O2DDblPoint p01, O2DDblPoint p11, O2DDblPoint p, double& u,
                     double& v)
{
    // A root within rounding of the border still counts and is clamped, 1 + 5e-10 to 1, so that a
    // point on the edge between two quarters is not refused by both.
    constexpr double kSlack = 1e-9;
    double a = 0.5, b = 0.5;
    for (int i = 0; i < 30; ++i) {
        const O2DDblPoint s = p00 * ((1 - a) * (1 - b)) + p10 * (a * (1 - b)) + p01 * ((1 - a) * b) + p11 * (a * b) - p;
        const O2DDblPoint du = (p10 - p00) * (1 - b) + (p11 - p01) * b;
        const O2DDblPoint dv = (p01 - p00) * (1 - a) + (p11 - p10) * a;
        const double det = du.x * dv.y - du.y * dv.x;
        if (std::abs(det) < 1e-14) return false;
        // Cramer's rule for du * da + dv * db = s. On the unit square with p = (0.25, 0.75) the
        // centre gives s = (0.25, -0.25), so one step reaches a = 0.25, b = 0.75.
        const double da = (s.x * dv.y - s.y * dv.x) / det, db = (du.x * s.y - du.y * s.x) / det;
        a -= da;
        b -= db;
        if (std::abs(da) < 1e-12 && std::abs(db) < 1e-12) break;
    }
    if (a < -kSlack || a > 1 + kSlack || b < -kSlack || b > 1 + kSlack) return false;
    u = std::clamp(a, 0.0, 1.0);
    v = std::clamp(b, 0.0, 1.0);
    return true;
}
} // namespace

bool CMesh_Patch::FromNode(const CMesh_Node* junction, int direction)
{
    const int across = MeshDir::Perpendicular(direction);
    CMesh_Node* p10 = nullptr;
    CMesh_Node* p01 = nullptr;
    // Top and left come first because the junctions at their ends start the right and bottom
    // curves. A false result can leave some curves already replaced.
    return m_curves[Top].FromNode(junction, direction, &p10) && m_curves[Left].FromNode(junction, across, &p01) &&
           m_curves[Bottom].FromNode(p01, direction) && m_curves[Right].FromNode(p10, across);
}

O2DDblPoint CMesh_Patch::Evaluate(double u, double v) const
{
    const CMesh_Curve &t = m_curves[Top], &b = m_curves[Bottom];
    const O2DDblPoint p00 = t.First(), p10 = t.Last(), p01 = b.First(), p11 = b.Last();
    // The two ruled surfaces between opposite curves together count the corners twice, so the
    // bilinear part is taken off once. At u = 0 just the left curve remains.
    return t.Evaluate(u) * (1 - v) + b.Evaluate(u) * v + m_curves[Left].Evaluate(v) * (1 - u) +
           m_curves[Right].Evaluate(v) * u -
           (p00 * ((1 - u) * (1 - v)) + p10 * (u * (1 - v)) + p01 * ((1 - u) * v) + p11 * (u * v));
}

bool CMesh_Patch::NewtonStep(double& u, double& v, O2DDblPoint target) const
{
    const CMesh_Curve &t = m_curves[Top], &b = m_curves[Bottom], &l = m_curves[Left], &r = m_curves[Right];
    const O2DDblPoint p00 = t.First(), p10 = t.Last(), p01 = b.First(), p11 = b.Last();
    O2DDblPoint tu, tu1, tu2, bu, bu1, bu2, lv, lv1, lv2, rv, rv1, rv2;
    t.Derivatives(u, tu, tu1, tu2);
    b.Derivatives(u, bu, bu1, bu2);
    l.Derivatives(v, lv, lv1, lv2);
    r.Derivatives(v, rv, rv1, rv2);
    const O2DDblPoint su = (tu1 + p00 - p10) * (1 - v) + (bu1 + p01 - p11) * v + rv - lv;
    const O2DDblPoint sv = (lv1 + p00 - p01) * (1 - u) + (rv1 + p10 - p11) * u + bu - tu;
    const double det = su.x * sv.y - su.y * sv.x;
    if (std::abs(det) < 1e-10) return false;
    // The error is taken before either parameter moves, so both updates belong to the same point.
    // They may leave the range 0 to 1.
    const O2DDblPoint e = Evaluate(u, v) - target;
    u -= (e.x * sv.y - e.y * sv.x) / det;
    v -= (su.x * e.y - su.y * e.x) / det;
    return true;
}

O2DDblRect CMesh_Patch::Bounds() const
{
    // Starts inverted so that unit coordinates replace every side. A side that no curve passes
    // keeps its start value, which makes the box larger, never too small for the control points.
    O2DDblRect r(2, 2, -1, -1);
    for (const CMesh_Curve& curve : m_curves) {
        const O2DDblRect c = curve.ControlBounds();
        r = {std::min(r.left, c.left), std::min(r.top, c.top), std::max(r.right, c.right), std::max(r.bottom, c.bottom)};
    }
    return r;
}

int CMesh_Patch::FlatEdges(double tolerance) const
{
    int bits = 0;
    if (m_curves[Top].Flatness() <= tolerance && m_curves[Bottom].Flatness() <= tolerance) bits |= 1;
    if (m_curves[Left].Flatness() <= tolerance && m_curves[Right].Flatness() <= tolerance) bits |= 2;
    return bits;
}

CMesh_Curve CMesh_Patch::IsoCurve(double t, bool vertical) const
{
    CMesh_Curve a = m_curves[vertical ? Left : Top], b = m_curves[vertical ? Right : Bottom];
    const O2DDblPoint e0 = m_curves[vertical ? Top : Left].Evaluate(t);
    const O2DDblPoint e1 = m_curves[vertical ? Bottom : Right].Evaluate(t);
    CMesh_Curve result;
    if (a.Count() == 2 && b.Count() == 2) {
        result.SetLine(e0, e1);
        return result;
    }
    a.RaiseToCubic();
    b.RaiseToCubic();
    // The handles of the two sides are blended by 1 - t and t, so t = 0 gives back a itself. The
    // inner points follow the surface exactly only where the curves through e0 and e1 bulge
    // equally from their chords.
    result.SetCubic(e0, e0 + (a.Point(1) - a.Point(0)) * (1 - t) + (b.Point(1) - b.Point(0)) * t,
                    e1 + (a.Point(2) - a.Point(3)) * (1 - t) + (b.Point(2) - b.Point(3)) * t, e1);
    return result;
}

void CMesh_Patch::Split4(double u, double v, CMesh_Patch (&parts)[4]) const
{
    CMesh_Curve topL, topR, bottomL, bottomR, leftT, leftB, rightT, rightB, midT, midB, midL, midR;
    m_curves[Top].Split(u, topL, topR);
    m_curves[Bottom].Split(u, bottomL, bottomR);
    m_curves[Left].Split(v, leftT, leftB);
    m_curves[Right].Split(v, rightT, rightB);
    IsoCurve(u, true).Split(v, midT, midB);
    IsoCurve(v, false).Split(u, midL, midR);
    const O2DDblPoint centre = (midL.Last() + midT.Last()) * 0.5;
    // The four inner half-curves meet in one point.
    midT.SetPoint(midT.Count() - 1, centre);
    midL.SetPoint(midL.Count() - 1, centre);
    midB.SetPoint(0, centre);
    midR.SetPoint(0, centre);
    const auto make = [](CMesh_Patch& p, const CMesh_Curve& t, const CMesh_Curve& b, const CMesh_Curve& l,
                         const CMesh_Curve& r) {
        p.m_curves[Top] = t;
        p.m_curves[Bottom] = b;
        p.m_curves[Left] = l;
        p.m_curves[Right] = r;
    };
    // Each inner half-curve serves two neighbouring parts. In the index bit 0 means right and bit
    // 1 means bottom, which HitTest relies on.
    make(parts[0], topL, midL, leftT, midT);
    make(parts[1], topR, midR, midT, rightT);
    make(parts[2], midL, bottomL, leftB, midB);
    make(parts[3], midR, bottomR, midB, rightB);
}

bool CMesh_Patch::HitTest(O2DDblPoint p, double d, double& u, double& v) const
{
    const O2DDblRect bounds = Bounds();
    if (p.x < bounds.left || p.x > bounds.right || p.y < bounds.top || p.y > bounds.bottom) return false;
    if (FlatEdges(d) != 3) {
        CMesh_Patch parts[4];
        Split4(0.5, 0.5, parts);
        for (int i = 0; i < 4; ++i) {
            double pu = 0, pv = 0;
            if (!parts[i].HitTest(p, d, pu, pv)) continue;
            // Maps the quarter's parameters back to the whole: part 3 with pu = 0.5, pv = 0.2
            // gives u = 0.75, v = 0.6.
            u = pu / 2 + (i & 1 ? 0.5 : 0);
            v = pv / 2 + (i & 2 ? 0.5 : 0);
            return true;
        }
        return false;
    }
    return BilinearInverse((m_curves[Top].First() + m_curves[Left].First()) * 0.5,
                           (m_curves[Top].Last() + m_curves[Right].First()) * 0.5,
                           (m_curves[Bottom].First() + m_curves[Left].Last()) * 0.5,
                           (m_curves[Bottom].Last() + m_curves[Right].Last()) * 0.5, p, u, v);
}

bool CMesh_Patch::Locate(O2DDblPoint p, double tolerance, double& u, double& v) const
{
    constexpr int kMaxSteps = 30;
    if (!HitTest(p, std::min(tolerance / 10, 0.0001), u, v)) return false;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double u0 = u, v0 = v;
        // A singular step leaves u and v alone and ends the search with the place reached so far.
        // Stopping in the last permitted step still counts as not located.
        if (!NewtonStep(u, v, p) || (std::abs(u - u0) <= tolerance && std::abs(v - v0) <= tolerance))
            return step < kMaxSteps - 1;
    }
    return false;
}

void CMesh_Patch::Transform(const double (&m)[9])
{
    for (CMesh_Curve& curve : m_curves) {
        for (int i = 0; i < curve.Count(); ++i) {
            const O2DDblPoint q = curve.Point(i);
            curve.SetPoint(i, {q.x * m[0] + q.y * m[3] + m[6], q.x * m[1] + q.y * m[4] + m[7]});
        }
    }
}
