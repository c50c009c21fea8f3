#pragma once
// CMesh_Patch: the four curves around one cell of a mesh (top, bottom, left, right) and the
// Coons patch they bound: S(u, v) maps the unit square onto the cell, u along top and bottom,
// v along left and right.
#include "src/mesh/MeshCurve.h"

class CMesh_Patch {
public:
    enum Side { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // The patch whose corner P00 is the junction, top running in the direction and left in
    // its perpendicular; false unless all four curves exist.
    bool FromNode(const CMesh_Node* junction, int direction);

    const CMesh_Curve& Curve(Side side) const { return m_curves[side]; }
    CMesh_Curve& Curve(Side side) { return m_curves[side]; }

    O2DDblPoint Evaluate(double u, double v) const;
    // One Newton step of S(u, v) = target; false, (u, v) unchanged, for a singular Jacobian.
    bool NewtonStep(double& u, double& v, O2DDblPoint target) const;
    O2DDblRect Bounds() const;
    // Bit 0: top and bottom flat within the tolerance; bit 1: left and right.
    int FlatEdges(double tolerance) const;
    // The curve of constant u (vertical) or constant v through the patch.
    CMesh_Curve IsoCurve(double t, bool vertical) const;
    // The four sub-patches at (u, v): top-left, top-right, bottom-left, bottom-right.
    void Split4(double u, double v, CMesh_Patch (&parts)[4]) const;
    // The patch parameters of p, when p lies in the patch (d: flatness tolerance).
    bool HitTest(O2DDblPoint p, double d, double& u, double& v) const;
    // The patch parameters of p: a start from HitTest refined by Newton steps until a step
    // moves u and v by at most the tolerance; false when p is not located.
    bool Locate(O2DDblPoint p, double tolerance, double& u, double& v) const;
    // x' = x.m0 + y.m3 + m6, y' = x.m1 + y.m4 + m7 for every point.
    void Transform(const double (&m)[9]);

private:
    CMesh_Curve m_curves[4];
};
