#pragma once
// CMesh_PatchPolynomial: a patch's Coons surface with each boundary curve in power form, so
// that the warp evaluates it at every pixel with a few multiply-adds:
// S(u, v) = (1 - v) T'(u) + v B'(u) + (1 - u) L(v) + u R(v), where T' and B' are the top and
// bottom curves less the straight line between their end points. Curves other than lines and
// cubics are evaluated through the patch.
#include "src/mesh/MeshPatch.h"

class CMesh_PatchPolynomial {
public:
    CMesh_PatchPolynomial() = default;
    explicit CMesh_PatchPolynomial(const CMesh_Patch& patch);

    // Without curves (a patch that was not made from the net).
    bool IsEmpty() const { return m_patch.Curve(CMesh_Patch::Top).Count() < 0; }
    O2DDblPoint Evaluate(double u, double v) const
    {
        if (!m_power) return m_patch.Evaluate(u, v);
        const Two t = Cubic(m_top, u), b = Cubic(m_bottom, u), l = Cubic(m_left, v), r = Cubic(m_right, v);
        const Two s = t + (b - t) * v + l + (r - l) * u;
        return {s[0], s[1]};
    }

private:
    using Two = double __attribute__((vector_size(16))); // x and y
    using Coefficients = Two[4];                          // of 1, t, t², t³
    static Two Cubic(const Coefficients& c, double t) { return c[0] + (c[1] + (c[2] + c[3] * t) * t) * t; }
    static bool ToPower(const CMesh_Curve& curve, Coefficients& c);

    CMesh_Patch m_patch;
    bool m_power = false;
    Coefficients m_top{}, m_bottom{}, m_left{}, m_right{};
};
