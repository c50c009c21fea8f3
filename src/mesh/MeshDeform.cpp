// Transforming the selected nodes of a mesh as one, from the positions the transform began at.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include <algorithm>
#include <cmath>

namespace {
bool OwnerSelected(const CMesh_Node* node)
{
    const CMesh_Node* owner = node->Junction ? node : node->AdjacentJunction();
    return owner && owner->IsSelected();
}

bool IsNearIdentity(const O2DLtBase& t)
{
    constexpr double kTolerance = 1e-6;
    return std::abs(t.GetM11() - 1) <= kTolerance && std::abs(t.GetM12()) <= kTolerance &&
           std::abs(t.GetM21()) <= kTolerance && std::abs(t.GetM22() - 1) <= kTolerance &&
           std::abs(t.GetM13()) <= kTolerance && std::abs(t.GetM23()) <= kTolerance;
}

// Half away from zero, as whole pixels.
double WholePixel(double value)
{
    return std::round(value);
}
} // namespace

O2DDblRect CMesh::GetSelectionBounds() const
{
    O2DDblRect bounds(1e6, 1e6, -1e6, -1e6);
    for (const CMesh_Node* node : m_net.AllNodes()) {
        if (!OwnerSelected(node)) continue;
        for (int d = 0; d < 4; ++d) {
            CMesh_Curve curve;
            if (!curve.FromNode(node, d)) continue;
            const O2DDblRect r = curve.TightBounds(1e-6);
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                      std::max(bounds.bottom, r.bottom)};
        }
    }
    return bounds;
}

void CMesh::BeginTransform()
{
    m_backup.CopyFrom(m_net);
    m_changed = false;
}

void CMesh::TransformSelection(const O2DLtBase& transform, const CRect& docRect)
{
    const bool identity = IsNearIdentity(transform);
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    const double width = docRect.Width(), height = docRect.Height();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) {
        if (!OwnerSelected(saved[i])) continue;
        O2DDblPoint p = saved[i]->Pt;
        if (!identity && width > 0 && height > 0) {
            O2DDblPoint doc(WholePixel(docRect.left + width * p.x), WholePixel(docRect.top + height * p.y));
            transform.ApplyTo(doc);
            p = {(WholePixel(doc.x) - docRect.left) / width, (WholePixel(doc.y) - docRect.top) / height};
        }
        SetNodePosition(nodes[i], p);
    }
    m_changed = !identity;
}

void CMesh::CancelTransform()
{
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) nodes[i]->Pt = saved[i]->Pt;
    m_changed = false;
}
