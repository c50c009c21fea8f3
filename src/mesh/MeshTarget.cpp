/*
 * Remembers a place on the net by junction, direction and parameters, and rebuilds the curve or
 * patch whenever the point is asked for, so the point follows moved nodes. Every target owns one
 * reference to its junction, which must not be null.
 */
#include "src/mesh/MeshTarget.h"

#include "src/mesh/MeshPatch.h"

CMesh_Target::CMesh_Target(CMesh_Node* junction, int direction, double u, double v, bool onCurve)
    : m_junction(junction), m_direction(direction), m_u(u), m_v(v), m_onCurve(onCurve)
{
    m_junction->AddRef();
}

CMesh_Target CMesh_Target::OnCurve(CMesh_Node* junction, int direction, double t)
{
    return {junction, direction, t, 0, true};
}

CMesh_Target CMesh_Target::InPatch(CMesh_Node* junction, int direction, double u, double v)
{
    return {junction, direction, u, v, false};
}

CMesh_Target::CMesh_Target(const CMesh_Target& other)
    : CMesh_Target(other.m_junction, other.m_direction, other.m_u, other.m_v, other.m_onCurve)
{
}

CMesh_Target& CMesh_Target::operator=(const CMesh_Target& other)
{
    // The new reference comes before the release: in self-assignment the release could otherwise
    // drop the last one.
    other.m_junction->AddRef();
    m_junction->Release();
    m_junction = other.m_junction;
    m_direction = other.m_direction;
    m_u = other.m_u;
    m_v = other.m_v;
    m_onCurve = other.m_onCurve;
    return *this;
}

CMesh_Target::~CMesh_Target()
{
    m_junction->Release();
}

O2DDblPoint CMesh_Target::GetPoint() const
{
    if (m_onCurve) {
        CMesh_Curve curve;
        // Without a curve the junction's own position stands in.
        return curve.FromNode(m_junction, m_direction) ? curve.Evaluate(m_u) : m_junction->Pt;
    }
    CMesh_Patch patch;
    return patch.FromNode(m_junction, m_direction) ? patch.Evaluate(m_u, m_v) : m_junction->Pt;
}
