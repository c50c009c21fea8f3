#pragma once
// CMesh_Net: the nodes of a mesh, kept alive by their links and the head (the top-left
// junction, from which every traversal starts). The junctions form a grid of rows and columns;
// between two neighbouring junctions lie no nodes (a straight curve) or two control points
// (a cubic curve), linked only along their curve.
#include "platform/afx/Object.h"
#include "src/mesh/MeshIterators.h"

#include <vector>

class CMesh;

class CMesh_Net : public CObject, public IPropHandler {
    DECLARE_SERIAL(CMesh_Net)
public:
    explicit CMesh_Net(CMesh* owner = nullptr) : m_owner(owner) {}
    ~CMesh_Net() override { Clear(); }
    CMesh_Net(const CMesh_Net&) = delete;
    CMesh_Net& operator=(const CMesh_Net&) = delete;

    CMesh* GetOwner() const { return m_owner; }
    CMesh_Node* GetHead() const { return m_head; }
    void SetHead(CMesh_Node* node);
    bool IsEmpty() const { return m_head == nullptr; }
    // Unlinks every node linked to the head, so that the nodes no one else holds are deleted.
    void Clear();
    // Empties this net and copies the other's nodes (selection included) and links.
    void CopyFrom(const CMesh_Net& other);

    // Links newNode after node in the direction; a node put left of or above the head
    // becomes the head, and an empty net takes the first node given.
    void InsertNode(CMesh_Node* node, int direction, CMesh_Node* newNode);

    // --- Topology edits (MeshTopology.cpp) ---
    // Cuts the curve from a junction in a direction at t with a new smooth junction, which it
    // returns; symmetric end junctions turn smooth. The new junction has no perpendicular links
    // yet: InsertLine gives it them.
    CMesh_Node* SplitCurve(CMesh_Node* junction, int direction, double t);
    // A new line across the strip of patches that holds the curve from the junction in the
    // direction, cutting each curve of the strip parallel to that one at t; it stops where
    // the strip ends.
    void InsertLine(CMesh_Node* junction, int direction, double t);
    // Two crossing lines through (u, v) of the patch at the junction (top running in the
    // direction).
    void InsertCross(CMesh_Node* junction, int direction, double u, double v);
    // Removes the line through the node: the row for direction right, the column for down.
    // The curves across it merge, keeping their outer control points when both were cubic.
    void RemoveLine(CMesh_Node* node, int direction);

    // Numbers of patch rows and columns: junctions below and right of the head.
    int GetRowCount() const;
    int GetColumnCount() const;
    // Every node, in the all-node order of CMesh_IteratorAll.
    std::vector<CMesh_Node*> AllNodes() const;
    // Pairwise the same junction flags and positions, walked in the same order.
    bool HasSameGeometry(const CMesh_Net& other) const;

    // Archive form: per node in all-node order its identifier, junction flag, x, y, data,
    // state without the selection and the neighbours' identifiers (right, down, left, up),
    // then the end mark 0 and the head's identifier. A record that does not describe a grid
    // net raises an archive exception.
    void Serialize(CArchive& ar) override;
    // Property form: a "Node" list per node ("NodeId", an inner "Node", "Dirs"), "HeadId".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    friend class CMesh_Iterator;

    std::vector<CMesh_Node*> LinkedNodes() const;

    CMesh* m_owner;
    CMesh_Node* m_head = nullptr; // counted
    mutable int m_iterations = 0;
};
