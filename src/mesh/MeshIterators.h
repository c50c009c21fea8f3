#pragma once
// Walks over the nodes of a mesh net. Each iterator raises the net's iteration count while it
// lives. Next(wantControl, wantJunction) moves on to the next node the filter accepts and
// answers null at the end.
#include "src/mesh/MeshNode.h"

class CMesh_Net;

class CMesh_Iterator {
public:
    explicit CMesh_Iterator(const CMesh_Net& net);
    virtual ~CMesh_Iterator();
    CMesh_Iterator(const CMesh_Iterator&) = delete;
    CMesh_Iterator& operator=(const CMesh_Iterator&) = delete;

    virtual CMesh_Node* First();
    CMesh_Node* Next(bool wantControl, bool wantJunction);
    virtual void Set(CMesh_Node* node) { m_current = node; }
    CMesh_Node* Current() const { return m_current; }

protected:
    // One step, whatever the filter.
    virtual CMesh_Node* Step() = 0;

    const CMesh_Net& m_net;
    CMesh_Node* m_current = nullptr;
};

// Rightwards from the current node.
class CMesh_IteratorRow : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;

protected:
    CMesh_Node* Step() override { return m_current->GetNeighbour(MeshDir::Right); }
};

// Downwards from the current node.
class CMesh_IteratorCol : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;

protected:
    CMesh_Node* Step() override { return m_current->GetNeighbour(MeshDir::Down); }
};

// Every node once, row by row: each junction from left to right, then the control points of
// its curve downwards, then those of its curve to the right. Advances from a copy of the
// current node's links, so the current node may be deleted between steps.
class CMesh_IteratorAll : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;
    CMesh_Node* First() override;
    void Set(CMesh_Node* node) override;

protected:
    CMesh_Node* Step() override;

private:
    void TakeSnapshot();

    std::array<CMesh_Node*, 4> m_links{};
    bool m_downIsJunction = false;
    CMesh_Node* m_afterJunction = nullptr; // right neighbour of the last junction visited
    CMesh_Node* m_nextRow = nullptr;       // first junction of the next row
};
