#pragma once
// An affine map of row vectors: x' = x.m00 + y.m10 + m20, y' = x.m01 + y.m11 + m21.
#include "platform/geom2d/O2DTypes.h"

#include <cmath>
#include <optional>

struct CMeshMatrix {
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1, m20 = 0, m21 = 0;

    static CMeshMatrix ScaleThenTranslate(double sx, double sy, double tx, double ty) { return {sx, 0, 0, sy, tx, ty}; }
    O2DDblPoint Apply(O2DDblPoint p) const { return {p.x * m00 + p.y * m10 + m20, p.x * m01 + p.y * m11 + m21}; }
    // This map followed by next.
    CMeshMatrix Then(const CMeshMatrix& n) const
    {
        return {m00 * n.m00 + m01 * n.m10,       m00 * n.m01 + m01 * n.m11,       m10 * n.m00 + m11 * n.m10,
                m10 * n.m01 + m11 * n.m11,       m20 * n.m00 + m21 * n.m10 + n.m20, m20 * n.m01 + m21 * n.m11 + n.m21};
    }
    std::optional<CMeshMatrix> Inverse(double tolerance = 1e-10) const
    {
        const double det = m00 * m11 - m01 * m10;
        if (std::abs(det) < tolerance) return std::nullopt;
        const double a = m11 / det, b = -m01 / det, c = -m10 / det, d = m00 / det;
        return CMeshMatrix{a, b, c, d, -(m20 * a + m21 * c), -(m20 * b + m21 * d)};
    }
    // How far the map stretches the unit vectors along x and along y.
    double ScaleX() const { return std::hypot(m00, m01); }
    double ScaleY() const { return std::hypot(m10, m11); }
    // The 3 x 3 form, row by row.
    void ToArray(double (&m)[9]) const
    {
        const double values[9] = {m00, m01, 0, m10, m11, 0, m20, m21, 1};
        std::copy(values, values + 9, m);
    }
};
