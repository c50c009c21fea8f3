/*
 * Converts the boundary curves to power form once, in the constructor, for the evaluation to
 * reuse. If one curve cannot be converted, m_power stays false and the copied patch is evaluated
 * instead.
 */
#include "src/mesh/MeshPatchPolynomial.h"

CMesh_PatchPolynomial::CMesh_PatchPolynomial(const CMesh_Patch& patch) : m_patch(patch)
{
    m_power = ToPower(patch.Curve(CMesh_Patch::Top), m_top) && ToPower(patch.Curve(CMesh_Patch::Bottom), m_bottom) &&
              ToPower(patch.Curve(CMesh_Patch::Left), m_left) && ToPower(patch.Curve(CMesh_Patch::Right), m_right);
    if (!m_power) return;
    // Top and bottom less the chords between their end points, which the side curves bring.
    const auto lessChord = [](Coefficients& c, const CMesh_Curve& curve) {
        // The chord is first + chord * t, so only the coefficients of 1 and t change, and c[0]
        // becomes zero.
        const O2DDblPoint first = curve.First(), chord = curve.Last() - first;
        c[0] -= Two{first.x, first.y};
        c[1] -= Two{chord.x, chord.y};
    };
    lessChord(m_top, patch.Curve(CMesh_Patch::Top));
    lessChord(m_bottom, patch.Curve(CMesh_Patch::Bottom));
}

bool CMesh_PatchPolynomial::ToPower(const CMesh_Curve& curve, Coefficients& c)
{
    O2DDblPoint power[4];
    const O2DDblPoint p0 = curve.Point(0), p1 = curve.Point(1);
    if (curve.Count() == 2) {
        power[0] = p0;
        power[1] = p1 - p0;
        power[2] = power[3] = {};
    } else if (curve.Count() == 4) {
        const O2DDblPoint p2 = curve.Point(2), p3 = curve.Point(3);
        power[0] = p0;
        // Bernstein to power form: control values 0, 1, 2, 3 give 0, 3, 0, 0, which is 3t.
        power[1] = (p1 - p0) * 3;
        power[2] = (p2 - p1 * 2 + p0) * 3;
        power[3] = p3 - p0 + (p1 - p2) * 3;
    } else {
        return false;
    }
    for (int k = 0; k < 4; ++k) c[k] = Two{power[k].x, power[k].y};
    return true;
}
