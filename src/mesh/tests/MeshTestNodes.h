#pragma once
// Finding nodes of a mesh in tests, and a mesh shown in a view.
#include "src/mesh/Mesh.h"

#include <memory>
#include <vector>

// The mouse flag of the Shift key, and the key codes of Escape and Delete.
constexpr UINT kShift = 0x4;
constexpr UINT kEscape = 27;
constexpr UINT kDelete = 46;

// The junction of a row and column of the grid.
inline CMesh_Node* Junction(CMesh& mesh, int row, int column)
{
    CMesh_Node* node = mesh.GetNet().GetHead();
    for (int i = 0; i < row; ++i) node = node->NextJunction(MeshDir::Down);
    for (int j = 0; j < column; ++j) node = node->NextJunction(MeshDir::Right);
    return node;
}

// The point at t of the curve from a junction, for SetTarget.
inline std::unique_ptr<CMesh_ItemPt> CurvePoint(CMesh& mesh, CMesh_Node* junction, int direction, double t)
{
    return std::make_unique<CMesh_ItemCurvePt>(std::make_unique<CMesh_ItemCurve>(&mesh, junction, direction), t);
}

// The curve point a target is at; null for a patch target.
inline const CMesh_ItemCurvePt* CurvePointOf(const CMesh_ItemTarget* target)
{
    return target && target->IsOnCurve() ? static_cast<const CMesh_ItemCurvePt*>(&target->GetPointItem()) : nullptr;
}

// Every node's position in the walk order.
inline std::vector<O2DDblPoint> Positions(const CMesh& mesh)
{
    std::vector<O2DDblPoint> points;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) points.push_back(node->Pt);
    return points;
}

// A mesh shown over a 120 x 90 view at (10, 20) that counts its change notifications.
class ShownMesh : public CMesh {
public:
    explicit ShownMesh(bool borderFixed = true) : m_borderFixed(borderFixed) {}
    CRect GetViewRect() const override { return {10, 20, 130, 110}; }
    bool IsBorderFixed() const override { return m_borderFixed; }
    void OnChanged() override { ++changes; }
    // The view pixel of a unit point.
    static CPoint Pixel(O2DDblPoint p) { return O2DDblPoint(10 + 120 * p.x, 20 + 90 * p.y).Round(); }
    int changes = 0;

private:
    bool m_borderFixed;
};
