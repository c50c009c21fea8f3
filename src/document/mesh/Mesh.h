#pragma once
// CMesh: the mesh-warp net stored with a layer: a grid of nodes in the unit square (x to the
// right, y downwards), each linked to its neighbours to the right, below, to the left and
// above. Junctions are the grid's corners; control points between two junctions shape the
// curve joining them. The head is the top-left junction, from which every node is reached.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

#include <array>
#include <vector>

class CMesh : public CObject, public IPropHandler {
    DECLARE_SERIAL(CMesh)
public:
    enum Direction { Right = 0, Down = 1, Left = 2, Up = 3 };
    static constexpr int kNone = -1;

    struct Node {
        bool junction = true;
        double x = 0, y = 0;
        int data = 0;
        DWORD state = 0;
        std::array<int, 4> links{kNone, kNone, kNone, kNone}; // node indexes by Direction
        bool operator==(const Node&) const = default;
    };

    CMesh() = default;
    CMesh(const CMesh& other) : CObject(), IPropHandler(), m_nodes(other.m_nodes), m_head(other.m_head) {}
    CMesh& operator=(const CMesh&) = delete;

    bool IsEmpty() const { return m_nodes.empty(); }
    int GetNodeCount() const { return int(m_nodes.size()); }
    const Node& GetNode(int index) const { return m_nodes.at(size_t(index)); }
    int GetHead() const { return m_head; }
    // Replaces the net by a grid of rows x columns straight patches over the unit square;
    // nothing for fewer than one row or column.
    void CreateGrid(int rows, int columns);
    bool operator==(const CMesh& other) const { return m_nodes == other.m_nodes && m_head == other.m_head; }

    // Archive form: per node its identifier, junction flag, x, y, data, state (bit 0 clear)
    // and its four neighbours' identifiers; the end mark 0, the head's identifier, the trailer.
    void Serialize(CArchive& ar) override;
    // Property form: a "Net" list of "Node" entries ("NodeId", an inner "Node" with
    // "Junction", "Pt", "Data", "State", and "Dirs") and "HeadId".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    struct StoredNode {
        DWORD id = 0;
        Node node;
        std::array<DWORD, 4> neighbours{};
    };
    // Builds the net from stored nodes: links by identifier (unknown ones stay null) and keeps
    // only the nodes the head reaches. False when the identifiers repeat or the head is unknown.
    bool Link(const std::vector<StoredNode>& stored, DWORD headId);

    std::vector<Node> m_nodes;
    int m_head = kNone;
};
