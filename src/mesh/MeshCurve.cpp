/*
 * Does the geometry of one mesh curve on a copy of its points. FromNode takes the points out of
 * the net, the other methods work on the copy alone, and ApplyToNet writes the result back, so a
 * change reaches the net only through that last call. Bounds and hit tests halve the curve with
 * Split until a piece is flat enough to be treated as its chord. The free function at the end
 * serves dragging a point of a cubic.
 */
#include "src/mesh/MeshCurve.h"

#include "platform/common/Assert.h"
#include "src/mesh/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {
double Dot(O2DDblPoint a, O2DDblPoint b)
{
    return a.x * b.x + a.y * b.y;
}

// Distance of p from the infinite line through a and b (from a when they coincide).
double DistanceFromLine(O2DDblPoint p, O2DDblPoint a, O2DDblPoint b)
{
    const O2DDblPoint ab = b - a;
    const double length = std::hypot(ab.x, ab.y);
    // Coinciding ends give no direction, and the division below would be by zero.
    if (length == 0) return p.Distance(a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / length;
}
} // namespace

bool CMesh_Curve::FromNode(const CMesh_Node* node, int direction, CMesh_Node** end)
{
    // Reset first, so that a failing return leaves a curve that ApplyToNet refuses.
    m_count = -1;
    CMesh_Node* next = node ? node->GetNeighbour(direction) : nullptr;
    if (!next) return false;
    if (next->Junction) {
        SetLine(node->Pt, next->Pt);
        if (end) *end = next;
        return true;
    }
    CMesh_Node* second = next->GetNeighbour(direction);
    // Exactly two control points make a cubic; a chain with one, or with a third, is rejected.
    CMesh_Node* last = second && !second->Junction ? second->GetNeighbour(direction) : nullptr;
    if (!last || !last->Junction) return false;
    SetCubic(node->Pt, next->Pt, second->Pt, last->Pt);
    if (end) *end = last;
    return true;
}

void CMesh_Curve::ApplyToNet(CMesh_Net& net, CMesh_Node* start, int direction) const
{
    CMesh_Node* next = start->GetNeighbour(direction);
    if (!next || (m_count != 2 && m_count != 4)) {
        OCAssertFailed("Verify failed", "VirUV", "Mesh", __LINE__);
        return;
    }
    start->Pt = m_pts[0];
    if (next->Junction) {
        if (m_count == 4) {
            auto* c1 = new CMesh_Node(false);
            auto* c2 = new CMesh_Node(false);
            c1->Pt = m_pts[1];
            c2->Pt = m_pts[2];
            // c1 goes in behind start and c2 behind c1, which gives the order start, c1, c2, next.
            net.InsertNode(start, direction, c1);
            net.InsertNode(c1, direction, c2);
            c1->Release();
            c2->Release();
        }
        next->Pt = Last();
        return;
    }
    CMesh_Node* second = next->GetNeighbour(direction);
    // Fetched before the control points are unlinked, since it is reached through them. The net
    // must hold two control points and then a junction here.
    CMesh_Node* far = second->GetNeighbour(direction);
    if (m_count == 2) {
        for (CMesh_Node* control : {next, second}) {
            // The owner hears of the removal while the node is still linked.
            if (CMesh* owner = net.GetOwner()) owner->OnNodeRemoving(control);
            control->Unlink();
        }
    } else {
        next->Pt = m_pts[1];
        second->Pt = m_pts[2];
    }
    far->Pt = Last();
}

void CMesh_Curve::SetLine(O2DDblPoint p0, O2DDblPoint p1)
{
    m_pts[0] = p0;
    m_pts[1] = p1;
    m_count = 2;
}

void CMesh_Curve::SetCubic(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3)
{
    m_pts[0] = p0;
    m_pts[1] = p1;
    m_pts[2] = p2;
    m_pts[3] = p3;
    m_count = 4;
}

void CMesh_Curve::RaiseToCubic()
{
    if (m_count != 2) return;
    const O2DDblPoint a = m_pts[0], b = m_pts[1];
    // From (0, 0) to (3, 6) the control points are (1, 2) and (2, 4). Even thirds keep the point
    // at each t where it was on the line.
    SetCubic(a, a + (b - a) * (1.0 / 3.0), a + (b - a) * (2.0 / 3.0), b);
}

O2DDblPoint CMesh_Curve::Evaluate(double t) const
{
    const double s = 1 - t;
    if (m_count == 4)
        return m_pts[0] * (s * s * s) + m_pts[1] * (3 * t * s * s) + m_pts[2] * (3 * t * t * s) + m_pts[3] * (t * t * t);
    if (m_count == 2) return m_pts[0] * s + m_pts[1] * t;
    if (m_count < 1) return {};
    std::array<O2DDblPoint, kMaxPoints> level = m_pts;
    for (int n = m_count - 1; n > 0; --n)
        for (int i = 0; i < n; ++i) level[size_t(i)] = level[size_t(i)] * s + level[size_t(i + 1)] * t;
    return level[0];
}

void CMesh_Curve::Derivatives(double t, O2DDblPoint& point, O2DDblPoint& first, O2DDblPoint& second) const
{
    first = second = {};
    if (m_count < 1) {
        point = {};
        return;
    }
    const int n = m_count;
    std::array<O2DDblPoint, kMaxPoints> level = m_pts;
    for (int size = n; size > 1; --size) {
        // With three points left, their second difference is B'' up to the factor (n - 1)(n - 2),
        // which is 6 for a cubic; with two left, their difference times n - 1 is B'. Both must be
        // read before the loop below overwrites the level.
        if (size == 3) second = (level[2] - level[1] * 2 + level[0]) * double((n - 1) * (n - 2));
        if (size == 2) first = (level[1] - level[0]) * double(n - 1);
        for (int i = 0; i + 1 < size; ++i) level[size_t(i)] = level[size_t(i)] * (1 - t) + level[size_t(i + 1)] * t;
    }
    point = level[0];
}

void CMesh_Curve::Split(double t, CMesh_Curve& left, CMesh_Curve& right) const
{
    left.m_count = right.m_count = m_count;
    if (m_count < 1) return;
    std::array<O2DDblPoint, kMaxPoints> level = m_pts;
    const int n = m_count;
    for (int size = n; size >= 1; --size) {
        // The first point of each level builds the left part from its start, the last point builds
        // the right part from its end. Both parts share the final point, B(t).
        left.m_pts[size_t(n - size)] = level[0];
        right.m_pts[size_t(size - 1)] = level[size_t(size - 1)];
        for (int i = 0; i + 1 < size; ++i) level[size_t(i)] = level[size_t(i)] * (1 - t) + level[size_t(i + 1)] * t;
    }
}

double CMesh_Curve::Flatness() const
{
    double flatness = 0;
    for (int i = 1; i + 1 < m_count; ++i)
        flatness = std::max(flatness, DistanceFromLine(m_pts[size_t(i)], m_pts[0], Last()));
    return flatness;
}

O2DDblRect CMesh_Curve::ControlBounds() const
{
    // Starts inverted, so that the first point sets all four sides for coordinates between -1 and
    // 2. A curve without points returns it as it is.
    O2DDblRect r(2, 2, -1, -1);
    for (int i = 0; i < m_count; ++i) {
        const O2DDblPoint p = m_pts[size_t(i)];
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

O2DDblRect CMesh_Curve::TightBounds(double tolerance) const
{
    if (Flatness() <= tolerance) {
        const O2DDblPoint a = First(), b = Last();
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    CMesh_Curve left, right;
    Split(0.5, left, right);
    // The halves use 1e-6 whatever the caller passed; the caller's tolerance decides only whether
    // this curve is split.
    const O2DDblRect a = left.TightBounds(1e-6), b = right.TightBounds(1e-6);
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool CMesh_Curve::NearestParameter(O2DDblPoint p, double& t, double tolerance, int maxIterations) const
{
    // t is also the starting guess. The huge step lets the loop begin and makes the result false
    // if no iteration completes.
    double u = t, step = 1e100;
    for (int i = 0; i < maxIterations && std::abs(step) >= tolerance; ++i) {
        O2DDblPoint b, d1, d2;
        Derivatives(u, b, d1, d2);
        const O2DDblPoint offset = b - p;
        // The derivative of B'(u).(B(u) - p), by which the Newton step divides; near zero the
        // search gives up.
        const double g = Dot(d2, offset) + Dot(d1, d1);
        if (std::abs(g) < 1e-100) break;
        // At an end the clamp can hold u in place: from u = 0 a step towards -0.2 gives next = 0
        // and step = 0, which counts as converged.
        const double next = std::clamp(u - Dot(d1, offset) / g, 0.0, 1.0);
        step = next - u;
        u = next;
    }
    if (std::abs(step) >= tolerance) return false;
    t = u;
    return true;
}

bool CMesh_Curve::HitTest(O2DDblPoint p, double d, double& t) const
{
    const O2DDblRect bounds = ControlBounds();
    // A Bezier curve stays within the box of its control points, so points further than d outside
    // it cannot hit.
    if (p.x < bounds.left - d || p.x > bounds.right + d || p.y < bounds.top - d || p.y > bounds.bottom + d) return false;
    // Once the control points lie within d / 10 of the chord, the chord stands in for the curve.
    if (Flatness() > d / 10) {
        CMesh_Curve left, right;
        Split(0.5, left, right);
        double tl = 0, tr = 0;
        const bool hitLeft = left.HitTest(p, d, tl), hitRight = right.HitTest(p, d, tr);
        // Maps each half's parameter back to the whole curve: 0.6 becomes 0.3 on the left and 0.8
        // on the right.
        tl /= 2;
        tr = tr / 2 + 0.5;
        if (hitLeft && hitRight)
            t = Evaluate(tl).Distance(p) < Evaluate(tr).Distance(p) ? tl : tr;
        else if (hitLeft || hitRight)
            t = hitLeft ? tl : tr;
        return hitLeft || hitRight;
    }
    const O2DDblPoint a = First(), b = Last();
    if (a == b) {
        t = 0.5;
        return p.Distance(a) <= d;
    }
    const O2DDblPoint ab = b - a;
    // The nearest point of the chord: for a = (0, 0), b = (4, 0) and p = (1, 1) it is 4 / 16 =
    // 0.25, at distance 1.
    const double foot = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    if (p.Distance(a + ab * foot) > d) return false;
    t = foot;
    return true;
}

bool CMesh_Curve::operator==(const CMesh_Curve& other) const
{
    // The count may be -1, hence the max. Points left over beyond the count are not compared.
    return m_count == other.m_count && std::equal(m_pts.begin(), m_pts.begin() + std::max(m_count, 0), other.m_pts.begin());
}

std::pair<O2DDblPoint, O2DDblPoint> HandleShiftsForPoint(double t, O2DDblPoint delta)
{
    // Written as a negation so that a NaN also returns zero shifts.
    if (!(t > 1e-6 && t < 1 - 1e-6)) return {};
    // B(t) moves by 3t(1-t)((1-t) s1 + t s2); with s1 = delta (1-t)/m and s2 = delta t/m that
    // is delta exactly.
    const double m = 3 * t * (1 - t) * (t * t + (1 - t) * (1 - t));
    // At t = 0.5, m is 0.375 and both shifts are 4/3 delta, so the point moves by 0.75 * 4/3 = 1
    // delta.
    return {delta * ((1 - t) / m), delta * (t / m)};
}
