#pragma once
// HdrHomography: a projective transform of the plane, the 3 × 3 matrix with rows
// (m11, m12, m13), (m21, m22, m23), (m31, m32, m33) that maps (x, y, 1) to homogeneous
// coordinates. The aligner fits one per source; the geometry library's transforms are affine.
#include "platform/geom2d/O2DTypes.h"

#include <array>

class HdrHomography {
public:
    HdrHomography() = default; // the identity

    // The transform that carries the four points of `from` onto those of `to`; false (this
    // unchanged) when three points of either quadrilateral lie on one line.
    bool SetFromQuads(const O2DDblPoint from[4], const O2DDblPoint to[4]);

    O2DDblPoint Apply(O2DDblPoint p) const;
    // False (out untouched) when the matrix cannot be inverted.
    bool GetInverse(HdrHomography& out) const;
    // Divides the matrix by m33; false when m33 is 0.
    bool Normalize();
    bool IsFinite() const;
    bool IsIdentity() const;

    // The parameters of a normalised transform: m11 − 1, m12, m13, m21, m22 − 1, m23, m31, m32.
    std::array<double, 8> GetParameters() const;
    static HdrHomography FromParameters(const std::array<double, 8>& p);
    // This transform followed by next.
    HdrHomography Then(const HdrHomography& next) const;

    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
