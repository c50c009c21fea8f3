#pragma once
// CMesh_Hit: what lies under a point of the view: the target, a node (a junction or a selected
// control point), a point on a curve, or nothing. It keeps the node it names alive.
#include "src/mesh/MeshTarget.h"

#include <optional>

class CMesh_Hit {
public:
    enum Kind { Nothing, Target, Node, CurvePoint };

    CMesh_Hit() = default;
    static CMesh_Hit OnTarget();
    static CMesh_Hit OnNode(CMesh_Node* node);
    static CMesh_Hit OnCurve(const CMesh_Target& point);
    CMesh_Hit(const CMesh_Hit& other);
    CMesh_Hit& operator=(const CMesh_Hit& other);
    ~CMesh_Hit();

    Kind GetKind() const { return m_kind; }
    CMesh_Node* GetNode() const { return m_node; }
    const CMesh_Target* GetCurvePoint() const { return m_point ? &*m_point : nullptr; }
    // The same kind naming the same node, or the same curve at the same parameter.
    bool operator==(const CMesh_Hit& other) const;

private:
    Kind m_kind = Nothing;
    CMesh_Node* m_node = nullptr; // counted
    std::optional<CMesh_Target> m_point;
};
