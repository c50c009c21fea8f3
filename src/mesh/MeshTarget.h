#pragma once
// CMesh_Target: where Add node inserts lines, a point on the curve from a junction (parameter
// U) or inside the patch at a junction (U, V). It keeps its junction alive, but names it
// rightly only while the net keeps its shape: the mesh drops its target before every edit of
// the net's topology.
#include "src/mesh/MeshNode.h"

class CMesh_Target {
public:
    static CMesh_Target OnCurve(CMesh_Node* junction, int direction, double t);
    static CMesh_Target InPatch(CMesh_Node* junction, int direction, double u, double v);
    CMesh_Target(const CMesh_Target& other);
    CMesh_Target& operator=(const CMesh_Target& other);
    ~CMesh_Target();

    bool IsOnCurve() const { return m_onCurve; }
    CMesh_Node* GetJunction() const { return m_junction; }
    int GetDirection() const { return m_direction; }
    double U() const { return m_u; }
    double V() const { return m_v; }
    // The point in unit coordinates.
    O2DDblPoint GetPoint() const;

private:
    CMesh_Target(CMesh_Node* junction, int direction, double u, double v, bool onCurve);

    CMesh_Node* m_junction; // counted
    int m_direction;
    double m_u, m_v;
    bool m_onCurve;
};
