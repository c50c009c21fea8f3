/*
 * Steps through the net's nodes and keeps a count on the net raised from construction to
 * destruction. Next repeats Step until the filter accepts a node or the walk ends, while First
 * applies no filter. The full walk steps by links copied on arrival at a node.
 */
#include "src/mesh/MeshIterators.h"

#include "platform/common/Assert.h"
#include "src/mesh/MeshNet.h"

CMesh_Iterator::CMesh_Iterator(const CMesh_Net& net) : m_net(net)
{
    m_net.m_iterations++;
}

CMesh_Iterator::~CMesh_Iterator()
{
    m_net.m_iterations--;
}

CMesh_Node* CMesh_Iterator::First()
{
    return m_current = m_net.GetHead();
}

CMesh_Node* CMesh_Iterator::Next(bool wantControl, bool wantJunction)
{
    while (m_current) {
        m_current = Step();
        if (m_current && (m_current->Junction ? wantJunction : wantControl)) break;
    }
    return m_current;
}

CMesh_Node* CMesh_IteratorAll::First()
{
    m_afterJunction = m_nextRow = nullptr;
    m_current = m_net.GetHead();
    TakeSnapshot();
    return m_current;
}

void CMesh_IteratorAll::Set(CMesh_Node*)
{
    OCAssertFailed("Verify failed", "VirUV", "Mesh", __LINE__);
}

void CMesh_IteratorAll::TakeSnapshot()
{
    if (!m_current) return;
    for (int d = 0; d < 4; ++d) m_links[size_t(d)] = m_current->GetNeighbour(d);
    m_downIsJunction = m_links[MeshDir::Down] && m_links[MeshDir::Down]->Junction;
    if (m_current->Junction) {
        m_afterJunction = m_links[MeshDir::Right];
        // A junction without a left neighbour opens its row, so the start of the next row is noted
        // there.
        if (!m_links[MeshDir::Left]) m_nextRow = m_current->NextJunction(MeshDir::Down);
    }
}

CMesh_Node* CMesh_IteratorAll::Step()
{
    CMesh_Node* down = m_links[MeshDir::Down];
    CMesh_Node* next = nullptr;
    // With control points d1, d2 below junction J and r1, r2 to its right, the order is J, d1, d2,
    // r1, r2: d2 has a junction below it, so the walk returns to r1.
    if (down && !m_downIsJunction)
        next = down;
    else if (down)
        next = m_afterJunction ? m_afterJunction : m_nextRow;
    else
        next = m_links[MeshDir::Right];
    m_current = next;
    TakeSnapshot();
    return m_current;
}
