/*
 * Builds hits through one maker per kind and keeps the node's reference count level through
 * copying, assignment and destruction. A curve hit holds its own copy of the point instead of a
 * node. Comparison goes from kind and node to the curve point.
 */
#include "src/mesh/MeshHit.h"

CMesh_Hit CMesh_Hit::OnTarget()
{
    CMesh_Hit hit;
    hit.m_kind = Target;
    return hit;
}

CMesh_Hit CMesh_Hit::OnNode(CMesh_Node* node)
{
    CMesh_Hit hit;
    hit.m_kind = Node;
    hit.m_node = node;
    node->AddRef();
    return hit;
}

CMesh_Hit CMesh_Hit::OnCurve(const CMesh_Target& point)
{
    CMesh_Hit hit;
    hit.m_kind = CurvePoint;
    hit.m_point = point;
    return hit;
}

CMesh_Hit::CMesh_Hit(const CMesh_Hit& other) : m_kind(other.m_kind), m_node(other.m_node), m_point(other.m_point)
{
    if (m_node) m_node->AddRef();
}

CMesh_Hit& CMesh_Hit::operator=(const CMesh_Hit& other)
{
    // Adds before releasing, so assigning a hit to itself cannot drop the last reference.
    if (other.m_node) other.m_node->AddRef();
    if (m_node) m_node->Release();
    m_kind = other.m_kind;
    m_node = other.m_node;
    m_point = other.m_point;
    return *this;
}

CMesh_Hit::~CMesh_Hit()
{
    if (m_node) m_node->Release();
}

bool CMesh_Hit::operator==(const CMesh_Hit& other) const
{
    if (m_kind != other.m_kind || m_node != other.m_node) return false;
    // Two hits without a curve point are equal here.
    if (!m_point || !other.m_point) return !m_point && !other.m_point;
    return m_point->GetJunction() == other.m_point->GetJunction() && m_point->GetDirection() == other.m_point->GetDirection() &&
           m_point->U() == other.m_point->U();
}
