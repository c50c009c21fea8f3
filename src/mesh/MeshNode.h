#pragma once
// CMesh_Node: one node of a mesh net, either a grid junction or a control point of the curve
// between two junctions. Nodes are reference counted: every neighbour link, the net's head and
// every holder of a counted reference keep a node alive; the count starts at 1 (the creator's).
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/PropertyList.h"

#include <array>

// Neighbour directions; loops and stored forms visit them in the order right, down, left, up.
namespace MeshDir {
enum Type { Left = 0, Right = 1, Up = 2, Down = 3 };
constexpr std::array<int, 4> kStoredOrder{Right, Down, Left, Up};
constexpr int Opposite(int d) { return d ^ 1; }
// right -> down, down -> left, left -> up, up -> right
constexpr int Perpendicular(int d)
{
    constexpr int next[4] = {Up, Down, Right, Left};
    return next[d & 3];
}
constexpr bool IsValid(int d) { return d >= 0 && d < 4; }
} // namespace MeshDir

// Handle types of a junction, in State bits 1-2.
namespace MeshHandle {
constexpr DWORD kSelected = 0x1;
constexpr DWORD kTypeMask = 0x6;
constexpr DWORD Symmetric = 0, Smooth = 2, Sharp = 4;
} // namespace MeshHandle

class CMesh_Node : public IPropHandler {
public:
    explicit CMesh_Node(bool junction) : Junction(junction) {}
    CMesh_Node(const CMesh_Node&) = delete;
    CMesh_Node& operator=(const CMesh_Node&) = delete;

    void AddRef() { ++m_refs; }
    void Release()
    {
        if (--m_refs == 0) delete this;
    }
    int GetRefCount() const { return m_refs; }

    // The neighbour in a direction; null for none and for a direction outside 0..3.
    CMesh_Node* GetNeighbour(int direction) const;
    // Replaces one link, counting the new neighbour and releasing the old one.
    void SetNeighbour(int direction, CMesh_Node* node);
    // Puts node between this node and its neighbour in the direction, linking both ways.
    void InsertAfter(int direction, CMesh_Node* node);
    // Takes the node out of its row and column, joining its neighbours to each other.
    void Unlink();

    // The next junction in a direction, skipping control points.
    CMesh_Node* NextJunction(int direction) const;
    // The neighbour in the direction when it is a control point.
    CMesh_Node* ControlNeighbour(int direction) const;
    // For a control point: the first junction among its neighbours (stored order).
    CMesh_Node* AdjacentJunction() const;
    // For a control point: the control point across its adjacent junction, in the same line.
    CMesh_Node* OppositeControl() const;
    DWORD HandleType() const { return State & MeshHandle::kTypeMask; }
    bool IsSelected() const { return (State & MeshHandle::kSelected) != 0; }
    // Same junction flag and position.
    bool IsSameAs(const CMesh_Node& other) const { return Junction == other.Junction && Pt == other.Pt; }

    // "Junction", "Pt", "Data" and "State" (selection not stored).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    O2DDblPoint Pt;
    bool Junction;
    int Data = 0;
    DWORD State = 0;

private:
    ~CMesh_Node() override;

    std::array<CMesh_Node*, 4> m_links{};
    int m_refs = 1;
};
