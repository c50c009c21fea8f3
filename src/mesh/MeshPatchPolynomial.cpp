#include "src/mesh/MeshPatchPolynomial.h"

CMesh_PatchPolynomial::CMesh_PatchPolynomial(const CMesh_Patch& patch) : m_patch(patch)
{
    m_power = ToPower(patch.Curve(CMesh_Patch::Top), m_top) && ToPower(patch.Curve(CMesh_Patch::Bottom), m_bottom) &&
              ToPower(patch.Curve(CMesh_Patch::Left), m_left) && ToPower(patch.Curve(CMesh_Patch::Right), m_right);
    if (!m_power) return;
    // Top and bottom less the chords between their end points, which the side curves bring.
    const auto lessChord = [](Coefficients& c, const CMesh_Curve& curve) {
        c[0] = c[0] - curve.First();
        c[1] = c[1] - (curve.Last() - curve.First());
    };
    lessChord(m_top, patch.Curve(CMesh_Patch::Top));
    lessChord(m_bottom, patch.Curve(CMesh_Patch::Bottom));
}

bool CMesh_PatchPolynomial::ToPower(const CMesh_Curve& curve, Coefficients& c)
{
    const O2DDblPoint p0 = curve.Point(0), p1 = curve.Point(1);
    if (curve.Count() == 2) {
        c[0] = p0;
        c[1] = p1 - p0;
        c[2] = c[3] = {};
        return true;
    }
    if (curve.Count() != 4) return false;
    const O2DDblPoint p2 = curve.Point(2), p3 = curve.Point(3);
    c[0] = p0;
    c[1] = (p1 - p0) * 3;
    c[2] = (p2 - p1 * 2 + p0) * 3;
    c[3] = p3 - p0 + (p1 - p2) * 3;
    return true;
}
