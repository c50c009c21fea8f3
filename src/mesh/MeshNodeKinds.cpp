/*
 * Changes the handle type of junctions and moves the control points beside them to match.
 * SetSelectedKind runs SetNodeKind on each selected junction, which treats the left-right and the
 * up-down pair separately, and it reports once at the end if a node moved.
 */
#include "src/mesh/MeshNodeKinds.h"

#include <cmath>

void MakeSmooth(CMesh& mesh, const CMesh_Node& j, CMesh_Node& a, CMesh_Node& b)
{
    const O2DDblPoint toA = j.Pt - a.Pt, fromB = b.Pt - j.Pt;
    const double g = std::hypot(toA.x, toA.y), h = std::hypot(fromB.x, fromB.y);
    // The direction of the two handles weighted by their lengths, as a unit vector, so that
    // each handle keeps its length.
    const O2DDblPoint sum = toA * g + fromB * h;
    const double length = std::hypot(sum.x, sum.y);
    // Happens when a and b lie on the same point, so that no direction can be found.
    if (length == 0) return;
    const O2DDblPoint w = sum * (1 / length);
    // With j at (0, 0), a at (-2, 0) and b at (0, 2), w is about (0.71, 0.71): a goes to (-1.41,
    // -1.41) and b to (1.41, 1.41).
    mesh.SetNodePosition(&a, j.Pt - w * g);
    mesh.SetNodePosition(&b, j.Pt + w * h);
}

void MakeSymmetric(CMesh& mesh, const CMesh_Node& j, CMesh_Node& a, CMesh_Node& b)
{
    const O2DDblPoint half = (b.Pt - a.Pt) * 0.5;
    mesh.SetNodePosition(&a, j.Pt - half);
    mesh.SetNodePosition(&b, j.Pt + half);
}

void SetNodeKind(CMesh& mesh, CMesh_Node& node, DWORD kind)
{
    // The types are ordered Symmetric 0, Smooth 2, Sharp 4, so a smaller number is stricter;
    // setting the present type again moves nothing.
    if (kind < node.HandleType()) // stricter
        for (const auto& [first, second] : {std::pair{MeshDir::Left, MeshDir::Right}, {MeshDir::Up, MeshDir::Down}}) {
            CMesh_Node* a = node.ControlNeighbour(first);
            CMesh_Node* b = node.ControlNeighbour(second);
            if (!a || !b) continue;
            if (kind == MeshHandle::Smooth)
                MakeSmooth(mesh, node, *a, *b);
            else
                MakeSymmetric(mesh, node, *a, *b);
        }
    node.State = (node.State & ~MeshHandle::kTypeMask) | (kind & MeshHandle::kTypeMask);
}

void SetSelectedKind(CMesh& mesh, DWORD kind)
{
    const std::vector<CMesh_Node*> nodes = mesh.GetNet().AllNodes();
    std::vector<O2DDblPoint> before;
    // All positions are kept, because the handles that move need not be selected themselves.
    for (const CMesh_Node* node : nodes) before.push_back(node->Pt);
    for (CMesh_Node* node : nodes)
        if (node->Junction && node->IsSelected()) SetNodeKind(mesh, *node, kind);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->Pt != before[i]) return mesh.OnChanged();
}

bool AllSelectedOfKind(const CMesh& mesh, DWORD kind)
{
    bool any = false;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) {
        // Selected control points have no say, so a selection of control points alone gives false.
        if (!node->Junction || !node->IsSelected()) continue;
        if (node->HandleType() != kind) return false;
        any = true;
    }
    return any;
}
