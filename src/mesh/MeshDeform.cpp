// Transforming the selected nodes of a mesh as one, from the positions the transform began at,
// and the transform quad (Deform Mesh) that drives it.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include "platform/ui/view/OUITransformQuad.h"

#include <algorithm>
#include <cmath>

namespace {
// A control point follows its adjacent junction's selection, not its own. With the junction
// selected, its handles move along; a control point that is selected alone stays put, and so does
// one without an adjacent junction.
bool OwnerSelected(const CMesh_Node* node)
{
    const CMesh_Node* owner = node->Junction ? node : node->AdjacentJunction();
    return owner && owner->IsSelected();
}

// Compares six entries with those of the identity, each within 1e-6, so that rounding noise from
// computing the transform still counts as no change.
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

// Bounds the curves that leave the selected nodes in the four directions, not just the nodes, so a
// bulging curve is inside.
O2DDblRect CMesh::GetSelectionBounds() const
{
    // Starts inverted, so the first curve replaces all four sides; with nothing selected the
    // inverted rectangle is returned as it is.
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

// Every call starts from the backup positions, so repeated calls during a drag replace each other
// instead of adding up. Nodes are paired by index, which needs both nets to list the same nodes in
// the same order.
void CMesh::TransformSelection(const O2DLtBase& transform, const CRect& docRect)
{
    const bool identity = IsNearIdentity(transform);
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    const double width = docRect.Width(), height = docRect.Height();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) {
        if (!OwnerSelected(saved[i])) continue;
        O2DDblPoint p = saved[i]->Pt;
        // The identity skips the pixel rounding and gives back the saved position exactly.
        // Otherwise, with a document 100 wide from 0, x = 0.123 becomes pixel 12; a shift by 5
        // makes it 17, stored as 0.17.
        if (!identity && width > 0 && height > 0) {
            O2DDblPoint doc(WholePixel(docRect.left + width * p.x), WholePixel(docRect.top + height * p.y));
            transform.ApplyTo(doc);
            p = {(WholePixel(doc.x) - docRect.left) / width, (WholePixel(doc.y) - docRect.top) / height};
        }
        SetNodePosition(nodes[i], p);
    }
    // Must follow the loop: SetNodePosition raises the flag for each node, even when the identity
    // only puts it back.
    m_changed = !identity;
}

void CMesh::RestoreFromBackup()
{
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) nodes[i]->Pt = saved[i]->Pt;
    m_changed = false;
}

O2DLtGeneral CMesh::DocToView() const
{
    const CRect view = GetViewRect(), doc = GetDocRect();
    if (doc.IsRectEmpty()) return {};
    const double sx = double(view.Width()) / doc.Width(), sy = double(view.Height()) / doc.Height();
    // The offsets send the document's corner to the view's. With a document from 0 to 200 and a
    // view from 10 to 110, the scale is 0.5 and document x = 100 lands on 60.
    return O2DLtGeneral(sx, 0, 0, sy, view.left - sx * doc.left, view.top - sy * doc.top);
}

void CMesh::SetQuadMode(bool on)
{
    if (on == m_quadMode) return;
    // Erases under the old mode. The mode decides whether the quad, control points and handle
    // lines are drawn, so changing it first would erase other pixels than those on screen.
    RedrawAll();
    m_quadMode = on;
    if (on) {
        // The selection's bounds in whole document pixels.
        const O2DDblRect unit = GetSelectionBounds();
        const CRect doc = GetDocRect();
        const auto x = [&](double u) { return WholePixel(doc.left + doc.Width() * u); };
        const auto y = [&](double v) { return WholePixel(doc.top + doc.Height() * v); };
        O2DDblQuad quad;
        quad.SetQuad(O2DDblRect(x(unit.left), y(unit.top), x(unit.right), y(unit.bottom)));
        m_quad->SetPoints(quad);
        m_quad->ResetCentre();
        // Read back after the points and the centre are set; ApplyQuadTransform measures the
        // quad's later changes against this start.
        m_quadStart = m_quad->GetPoints();
    }
    RedrawAll();
}

void CMesh::ApplyQuadTransform()
{
    TransformSelection(m_quad->GetPlanarTransform(m_quadStart), GetDocRect());
}

int CMesh::QuadKey(bool system, UINT key, UINT repeat, UINT flags)
{
    const O2DLtGeneral docToView = DocToView();
    CMesh_ItemQuad quad(this, m_quad.get());
    // Erases the quad while it still has its old points; the same call after the key has acted
    // draws it at the new ones.
    DrawItemXor(&quad, false);
    const bool used = (system ? m_quad->OnSysKeyChange(docToView, key, repeat, flags)
                              : m_quad->OnKeyChange(docToView, key, repeat, flags)) != 0;
    // Shift and Ctrl change a quad drag under way.
    if (used && m_pressed && m_moved) ApplyQuadTransform();
    DrawItemXor(&quad, false);
    // Hover again; during a press a move would be a drag without the key's modifier.
    if (!m_pressed) OnMouseMove(0, m_lastPoint);
    return used ? 1 : 0;
}
