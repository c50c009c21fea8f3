/*
 * Composes, inverts and applies affine maps held as six doubles, and stores them as binary values
 * or text. Points, arrays, outlines, quads and rectangles all pass through the one overload for a
 * real point, and the integer forms round afterwards. Fitting a map to two triangles is built from
 * inversion and composition. Operations that can fail work on local values first and assign only
 * on success, so a refused call leaves its target as it was.
 */
#include "platform/geom2d/O2DTransform.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace {
// Coefficients closer than this count as equal; keeps round trips through an inverse exact.
constexpr double kEpsilon = 1e-12;

// The tolerance is absolute up to magnitude 1 and relative above it: near 1e6, values may differ
// by about 1e-6. A NaN is near nothing, itself included.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= kEpsilon * std::max({1.0, std::fabs(a), std::fabs(b)});
}
} // namespace

// Compares exactly, unlike operator==. A turn by 2π leaves a sine of about -2.4e-16, so it equals
// the identity under == but is not one here.
bool O2DLtBase::IsIdentity() const
{
    return IsTranslate() && m_m13 == 0 && m_m23 == 0;
}

bool O2DLtBase::IsTranslate() const
{
    return m_m11 == 1 && m_m12 == 0 && m_m21 == 0 && m_m22 == 1;
}

bool O2DLtPlanar::IsReversible() const
{
    constexpr double kNear = 1e-9;
    // The tolerance admits turns built from cosines and sines: cos(π/2) comes out near 6e-17
    // rather than 0.
    const auto isWhole = [](double v) { return std::fabs(v - std::round(v)) < kNear; };
    for (double v : {m_m11, m_m12, m_m21, m_m22})
        if (!isWhole(v) || std::fabs(v) > 1 + kNear) return false;
    // A signed permutation: one unit entry in each row and column.
    const double a = std::round(m_m11), b = std::round(m_m12), c = std::round(m_m21), d = std::round(m_m22);
    // The products rule out two entries in one row; the determinant rules out two in one column,
    // as in 1, 0, 1, 0, where it is 0.
    if (a * b != 0 || c * d != 0 || std::fabs(a * d - b * c) != 1) return false;
    return isWhole(m_m13) && isWhole(m_m23);
}

bool O2DLtBase::GetInverse(O2DLtBase& out) const
{
    const double det = GetDeterminant();
    if (det == 0 || !std::isfinite(det) || std::fabs(det) < 1e-300) return false;
    const double i11 = m_m22 / det;
    const double i12 = -m_m12 / det;
    const double i21 = -m_m21 / det;
    const double i22 = m_m11 / det;
    // The translation is undone after the linear part, so it goes through the inverse matrix: x' =
    // 2x + 10 inverts to x = 0.5x' - 5. The new value is built before the assignment, so out may
    // be this same object.
    out = O2DLtBase(i11, i12, i21, i22, -(i11 * m_m13 + i12 * m_m23), -(i21 * m_m13 + i22 * m_m23));
    return true;
}

// Multiplies next's matrix by this one, in that order, since this map acts first: scaling by 2 and
// then moving by 5 takes 3 to 11, while the reverse order gives 16. The result is complete before
// it is stored, so a += a works.
O2DLtBase& O2DLtBase::operator+=(const O2DLtBase& n)
{
    *this = O2DLtBase(n.m_m11 * m_m11 + n.m_m12 * m_m21, n.m_m11 * m_m12 + n.m_m12 * m_m22,
                      n.m_m21 * m_m11 + n.m_m22 * m_m21, n.m_m21 * m_m12 + n.m_m22 * m_m22,
                      n.m_m11 * m_m13 + n.m_m12 * m_m23 + n.m_m13, n.m_m21 * m_m13 + n.m_m22 * m_m23 + n.m_m23);
    return *this;
}

bool O2DLtBase::operator==(const O2DLtBase& o) const
{
    return Near(m_m11, o.m_m11) && Near(m_m12, o.m_m12) && Near(m_m13, o.m_m13) && Near(m_m21, o.m_m21) &&
           Near(m_m22, o.m_m22) && Near(m_m23, o.m_m23);
}

bool O2DLtBase::Set(const O2DDblPoint s[3], const O2DDblPoint d[3])
{
    // The affine map taking the unit frame to the source triangle, inverted, then to the destination.
    const O2DLtBase toSource(s[1].x - s[0].x, s[2].x - s[0].x, s[1].y - s[0].y, s[2].y - s[0].y, s[0].x, s[0].y);
    O2DLtBase fromSource;
    // Source points on one line give a zero determinant. The destination points are not tested, so
    // collinear ones give a valid map that has no inverse.
    if (!toSource.GetInverse(fromSource)) return false;
    const O2DLtBase toDest(d[1].x - d[0].x, d[2].x - d[0].x, d[1].y - d[0].y, d[2].y - d[0].y, d[0].x, d[0].y);
    fromSource += toDest;
    *this = fromSource;
    return true;
}

void O2DLtBase::ApplyTo(O2DDblPoint& p) const
{
    // Both coordinates are computed before p changes; assigning x first would feed the new x into
    // y.
    p = {m_m11 * p.x + m_m12 * p.y + m_m13, m_m21 * p.x + m_m22 * p.y + m_m23};
}

void O2DLtBase::ApplyTo(CPoint& p) const
{
    O2DDblPoint d(p);
    ApplyTo(d);
    // Each call rounds, so applying several maps in turn to integer points gathers error;
    // composing them first rounds once.
    p = d.Round();
}

void O2DLtBase::ApplyTo(O2DArrayPoint& points) const
{
    for (CPoint& p : points) ApplyTo(p);
}

void O2DLtBase::ApplyTo(O2DOutline& outline) const
{
    for (int i = 0; i < outline.GetSize(); ++i) ApplyTo(outline.GetAt(i));
}

void O2DLtBase::ApplyTo(O2DDblQuad& quad) const
{
    for (O2DDblPoint& p : quad.pt) ApplyTo(p);
}

void O2DLtBase::ApplyTo(O2DDblRect& r) const
{
    O2DDblQuad quad;
    quad.SetQuad(r);
    ApplyTo(quad);
    // The bounds grow under turns that are not quarter turns: a 10 by 10 square turned by 45° gets
    // bounds about 14.14 wide, and turning those back gives 20, not 10.
    r = quad.GetBounds();
}

void O2DLtBase::ApplyTo(O2DDblSize& s) const
{
    s = {m_m11 * s.cx + m_m12 * s.cy, m_m21 * s.cx + m_m22 * s.cy};
}

double O2DLtBase::ApplyToLength(double length) const
{
    // Direction plays no part: scaling by 4 across and 9 down multiplies any length by 6.
    return length * std::sqrt(std::fabs(GetDeterminant()));
}

CRect O2DLtBase::ApplyToMaxRect(const O2DDblRect& r) const
{
    O2DDblRect mapped = r;
    ApplyTo(mapped);
    return mapped.RoundOut();
}

CRect O2DLtBase::ApplyToMaxRect(const CRect& r) const
{
    return ApplyToMaxRect(O2DDblRect(r));
}

void O2DLtBase::Serialize(CArchive& ar)
{
    // The stored order puts both translations last, unlike the order of the members; reading and
    // writing share this table so they cannot drift apart.
    double* const fields[] = {&m_m11, &m_m12, &m_m21, &m_m22, &m_m13, &m_m23};
    if (ar.IsStoring()) {
        for (double* f : fields) ar << *f;
        return;
    }
    // Read in full before any member changes, so an exception partway leaves the transform whole.
    double read[6];
    for (double& v : read) ar >> v;
    for (int i = 0; i < 6; ++i) *fields[i] = read[i];
}

// Locale-independent text, so a transform written under one locale reads under any other.
CVariant O2DLtBase::ToVariant() const
{
    std::string text;
    for (double v : {m_m11, m_m12, m_m21, m_m22, m_m13, m_m23}) {
        char buffer[32];
        // Gives the shortest text that reads back to the same double, at most 24 characters, so
        // the buffer is large enough.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        if (!text.empty()) text += ' ';
        text.append(buffer, end);
    }
    return CVariant(text);
}

bool O2DLtBase::FromVariant(const CVariant& value)
{
    const std::optional<std::string> text = value.AsString();
    if (!text) return false;
    double v[6];
    const char* p = text->data();
    const char* const end = p + text->size();
    for (double& d : v) {
        while (p < end && *p == ' ') ++p;
        const auto [next, error] = std::from_chars(p, end, d);
        // from_chars accepts "inf" and "nan", so these are refused separately. Running out of
        // text, as with only five numbers, is an error here too.
        if (error != std::errc() || !std::isfinite(d)) return false;
        p = next;
    }
    // Anything after the sixth number, even a space, refuses the text.
    if (p != end) return false;
    *this = O2DLtBase(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}

O2DLtRotate::O2DLtRotate(double radians)
    : O2DLtGeneral(std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians), 0, 0),
      m_angle(radians)
{
}

O2DLtPlanar operator+(const O2DLtPlanar& first, const O2DLtBase& second)
{
    O2DLtPlanar result = first;
    result += second;
    return result;
}

O2DLtGeneral TranslateTransform(const O2DLtGeneral& transform, O2DDblPoint translation)
{
    O2DLtGeneral result = transform;
    // The translation is added last, so it is not scaled or turned by the transform.
    result += O2DLtTranslate(translation.x, translation.y);
    return result;
}
