/*
 * Computes with 3 × 3 projective maps of the plane: fitting one to four point pairs, applying,
 * inverting and chaining them, and converting them to and from eight parameters. A map is
 * unchanged by a common factor on its elements, so the code fixes that factor by making m[2][2]
 * equal to 1. Then does not do this for its product, so Normalize has to follow where the
 * parameters are wanted.
 */
#include "src/hdr/Homography.h"

#include <cmath>

namespace {

bool Collinear(O2DDblPoint a, O2DDblPoint b, O2DDblPoint c)
{
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // The cross product grows with the square of the lengths, so comparing it with scale² makes
    // the test independent of the quad's size. Coincident points give 0 <= 0 and count as
    // collinear.
    const double scale = std::abs(b.x - a.x) + std::abs(b.y - a.y) + std::abs(c.x - a.x) + std::abs(c.y - a.y);
    return std::abs(cross) <= 1e-9 * scale * scale;
}

bool Degenerate(const O2DDblPoint q[4])
{
    // Three corners on a line, in either quad, leave no unique invertible map, so each triple is
    // tested.
    for (int skip = 0; skip < 4; ++skip) {
        O2DDblPoint p[3];
        for (int i = 0, k = 0; i < 4; ++i)
            if (i != skip) p[k++] = q[i];
        if (Collinear(p[0], p[1], p[2])) return true;
    }
    return false;
}

} // namespace

bool HdrHomography::SetFromQuads(const O2DDblPoint from[4], const O2DDblPoint to[4])
{
    if (Degenerate(from) || Degenerate(to)) return false;
    // Eight equations in m11 … m32 with m33 = 1, solved with partial pivoting.
    double a[8][9] = {};
    // Multiplying u = (m11 x + m12 y + m13) / (m31 x + m32 y + 1) by its denominator makes it
    // linear in the unknowns; v gives the second row of each pair.
    for (int i = 0; i < 4; ++i) {
        const double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
        double* r = a[2 * i];
        r[0] = x, r[1] = y, r[2] = 1, r[6] = -u * x, r[7] = -u * y, r[8] = u;
        r = a[2 * i + 1];
        r[3] = x, r[4] = y, r[5] = 1, r[6] = -v * x, r[7] = -v * y, r[8] = v;
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        if (std::abs(a[pivot][col]) < 1e-12) return false;
        for (int c = 0; c < 9; ++c) std::swap(a[col][c], a[pivot][c]);
        // Clearing the column above the pivot as well as below leaves a diagonal matrix, so each
        // unknown is a single division with no back-substitution.
        for (int r = 0; r < 8; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < 9; ++c) a[r][c] -= f * a[col][c];
        }
    }
    HdrHomography h;
    // Unknowns run row by row: k = 5 goes to m[1][2].
    for (int k = 0; k < 8; ++k) h.m[k / 3][k % 3] = a[k][8] / a[k][k];
    h.m[2][2] = 1;
    if (!h.IsFinite()) return false;
    *this = h;
    return true;
}

O2DDblPoint HdrHomography::Apply(O2DDblPoint p) const
{
    // The caller must keep p off the line where w is 0, since both coordinates are divided by it.
    const double w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
    return O2DDblPoint((m[0][0] * p.x + m[0][1] * p.y + m[0][2]) / w, (m[1][0] * p.x + m[1][1] * p.y + m[1][2]) / w);
}

bool HdrHomography::GetInverse(HdrHomography& out) const
{
    // The adjugate divided by the determinant. Working in a local copy leaves out untouched on
    // failure and lets it be this same object.
    HdrHomography inv;
    const auto& a = m;
    inv.m[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    inv.m[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    inv.m[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    inv.m[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    inv.m[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    inv.m[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    inv.m[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    inv.m[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    inv.m[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double det = a[0][0] * inv.m[0][0] + a[0][1] * inv.m[1][0] + a[0][2] * inv.m[2][0];
    if (det == 0 || !std::isfinite(det)) return false;
    for (auto& row : inv.m)
        for (double& v : row) v /= det;
    if (!inv.Normalize()) return false;
    out = inv;
    return true;
}

bool HdrHomography::Normalize()
{
    const double d = m[2][2];
    if (d == 0) return false;
    for (auto& row : m)
        for (double& v : row) v /= d;
    return true;
}

bool HdrHomography::IsFinite() const
{
    for (const auto& row : m)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

bool HdrHomography::IsIdentity() const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0 : 0.0)) return false;
    return true;
}

std::array<double, 8> HdrHomography::GetParameters() const
{
    // Offsets from the identity, which therefore gives eight zeros. m[2][2] is not returned and
    // FromParameters sets it to 1, so the map must be normalized first.
    return {m[0][0] - 1, m[0][1], m[0][2], m[1][0], m[1][1] - 1, m[1][2], m[2][0], m[2][1]};
}

HdrHomography HdrHomography::FromParameters(const std::array<double, 8>& p)
{
    HdrHomography h;
    h.m[0][0] = 1 + p[0], h.m[0][1] = p[1], h.m[0][2] = p[2];
    h.m[1][0] = p[3], h.m[1][1] = 1 + p[4], h.m[1][2] = p[5];
    h.m[2][0] = p[6], h.m[2][1] = p[7], h.m[2][2] = 1;
    return h;
}

HdrHomography HdrHomography::Then(const HdrHomography& next) const
{
    HdrHomography r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The product is next × this, so this map acts first: a shift by 5 and then a doubling
            // gives 2x + 10.
            double s = 0;
            for (int k = 0; k < 3; ++k) s += next.m[i][k] * m[k][j];
            r.m[i][j] = s;
        }
    return r;
}
