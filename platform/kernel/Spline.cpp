/*
 * Evaluates a curve through knots sorted by x, either as straight segments or as a natural cubic
 * spline, and limits the result to 0 to 1. Whatever changes the knots must then call
 * UpdateFromKnots, which recomputes the second derivatives used by the cubic form. Loading goes
 * through Set, so stored knots are clamped, sorted and merged like others.
 */
#include "platform/kernel/Spline.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

CSpline::CSpline() : m_knots{{0, 0}, {1, 1}}
{
    UpdateFromKnots();
}

bool CSpline::Set(const double* x, const double* y, int n)
{
    // Refused before anything changes, so the old curve stays.
    if (n < 2) return false;
    std::vector<Knot> knots;
    knots.reserve(size_t(n));
    for (int i = 0; i < n; ++i) knots.push_back({std::clamp(x[i], 0.0, 1.0), std::clamp(y[i], 0.0, 1.0)});
    // Sorted once, and of knots at one x the last stays, as adding them one by one would leave it.
    std::stable_sort(knots.begin(), knots.end(), [](const Knot& a, const Knot& b) { return a.x < b.x; });
    m_knots.clear();
    // For example (0.5, 0.1), (0.2, 0.3), (0.5, 0.9) becomes (0.2, 0.3), (0.5, 0.9). Knots that
    // all share one x shrink to a single knot.
    for (const Knot& knot : knots) {
        if (!m_knots.empty() && m_knots.back().x == knot.x)
            m_knots.back() = knot;
        else
            m_knots.push_back(knot);
    }
    UpdateFromKnots();
    return true;
}

void CSpline::AddKnot(double x, double y)
{
    const Knot knot{std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
    // Finds the first knot not left of the new one: an equal x is replaced, otherwise inserting
    // there keeps the order.
    auto at = std::lower_bound(m_knots.begin(), m_knots.end(), knot.x,
                               [](const Knot& k, double v) { return k.x < v; });
    if (at != m_knots.end() && at->x == knot.x) *at = knot;
    else m_knots.insert(at, knot);
    UpdateFromKnots();
}

void CSpline::CopyScale(CSpline& target, double xScale, double xOffset, double yScale, double yOffset) const
{
    // The target must be another spline, since its knots are cleared before the loop reads ours.
    // xScale must be positive to keep x ascending. Unlike in Set, the results are not clamped.
    target.m_linear = m_linear;
    target.m_knots.clear();
    for (const Knot& k : m_knots) target.m_knots.push_back({k.x * xScale + xOffset, k.y * yScale + yOffset});
    target.UpdateFromKnots();
}

void CSpline::UpdateFromKnots()
{
    // Natural cubic spline: second derivatives from the tridiagonal system, zero at the ends.
    const size_t n = m_knots.size();
    m_second.assign(n, 0);
    if (n < 3) return;
    std::vector<double> u(n, 0);
    // Forward sweep: m_second temporarily holds the elimination factors and u the reduced
    // right-hand side. For knots (0, 0), (0.5, 1), (1, 0) the middle one gets sig 0.5, p 2, factor
    // -0.25, d -4 and u -12.
    for (size_t i = 1; i + 1 < n; ++i) {
        const double h0 = m_knots[i].x - m_knots[i - 1].x, h1 = m_knots[i + 1].x - m_knots[i].x;
        if (h0 <= 0 || h1 <= 0) continue;
        const double sig = h0 / (h0 + h1);
        const double p = sig * m_second[i - 1] + 2;
        m_second[i] = (sig - 1) / p;
        const double d = (m_knots[i + 1].y - m_knots[i].y) / h1 - (m_knots[i].y - m_knots[i - 1].y) / h0;
        u[i] = (6 * d / (h0 + h1) - sig * u[i - 1]) / p;
    }
    // Back substitution from n - 2 down to 0; the decrement inside the test keeps the unsigned
    // index from wrapping in the body. The example above ends as 0, -12, 0.
    for (size_t i = n - 1; i-- > 0;) m_second[i] = m_second[i] * m_second[i + 1] + u[i];
}

size_t CSpline::SegmentOf(double x) const
{
    auto at = std::upper_bound(m_knots.begin(), m_knots.end(), x, [](double v, const Knot& k) { return v < k.x; });
    // Needs two knots, or the clamp bounds would cross. The callers' end checks already answer for
    // x at or beyond the outer knots, which covers a single knot.
    const size_t hi = std::clamp<size_t>(size_t(at - m_knots.begin()), 1, m_knots.size() - 1);
    return hi - 1;
}

double CSpline::LinearInterpolate(double x) const
{
    if (m_knots.empty()) return x;
    if (x <= m_knots.front().x) return m_knots.front().y;
    if (x >= m_knots.back().x) return m_knots.back().y;
    const size_t i = SegmentOf(x);
    const Knot& a = m_knots[i];
    const Knot& b = m_knots[i + 1];
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
}

double CSpline::CubicInterpolate(double x) const
{
    if (m_knots.size() < 3 || m_second.size() != m_knots.size()) return LinearInterpolate(x);
    if (x <= m_knots.front().x) return m_knots.front().y;
    if (x >= m_knots.back().x) return m_knots.back().y;
    const size_t i = SegmentOf(x);
    const Knot& a = m_knots[i];
    const Knot& b = m_knots[i + 1];
    const double h = b.x - a.x;
    if (h <= 0) return b.y;
    const double t = (b.x - x) / h, s = (x - a.x) / h;
    // With the example knots, x = 0.25 gives t = s = 0.5 and 0.5 + 4.5 * 0.25 / 6 = 0.6875, where
    // the straight line gives 0.5.
    return t * a.y + s * b.y + ((t * t * t - t) * m_second[i] + (s * s * s - s) * m_second[i + 1]) * h * h / 6;
}

double CSpline::Evaluate(double x) const
{
    // The cubic can swing past the y of its knots, so the clamp is needed even when they all lie
    // within 0 to 1.
    return std::clamp(m_linear ? LinearInterpolate(x) : CubicInterpolate(x), 0.0, 1.0);
}

void CSpline::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_linear << DWORD(m_knots.size());
        for (const Knot& k : m_knots) ar << k.x << k.y;
        return;
    }
    bool linear = false;
    DWORD count = 0;
    ar >> linear >> count;
    if (count < 2) throw CArchiveException(CArchiveException::genericException);
    // Comes before the vectors are sized from a count that the stream supplied.
    ar.EnsureAvailable(count, 2 * sizeof(double));
    std::vector<double> xs(count), ys(count);
    for (DWORD i = 0; i < count; ++i) {
        ar >> xs[i] >> ys[i];
        // A NaN would pass through the clamp in Set and break the ordering its sort relies on.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) throw CArchiveException(CArchiveException::genericException);
    }
    Set(xs.data(), ys.data(), int(count));
    // Members are assigned only after all reads, so an exception while reading leaves the old
    // curve intact.
    m_linear = linear;
}

} // namespace Kernel
