// Deform Mesh: the mesh warp tool's transform quad around the selected nodes.
#include "src/tools/mesh/MeshMt.h"

#include "src/document/layer/Layer.h"
#include "src/tools/mesh/TavrinMesh.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr UINT kEscape = 27;
}

O2DLtPlanar CMeshMt::DocToView() const
{
    const CTavrinView* view = GetActiveView();
    return view ? view->GetObjectToViewTransform(nullptr) : O2DLtPlanar();
}

// The feedback is hidden while the old mode still holds and shown again once the new one is set
// up. A call that repeats the current mode, or comes without a mesh or layer, changes nothing.
void CMeshMt::SetQuadMode(bool on)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (on == m_quadMode || !mesh || !m_layer) return;
    HideFeedback(0);
    m_quadMode = on;
    m_quadDragging = false;
    if (on) {
        // The selection's bounds in whole document pixels of the layer.
        const O2DDblRect unit = mesh->GetSelectionBounds();
        const CRect doc = m_layer->GetBounds();
        // Node positions are fractions of the layer's bounds: in a layer from 100 to 300, u = 0.25
        // gives 100 + 200 * 0.25 = 150. Fractions of a pixel are rounded away.
        const auto x = [&](double u) { return double(O2DRound(doc.left + doc.Width() * u)); };
        const auto y = [&](double v) { return double(O2DRound(doc.top + doc.Height() * v)); };
        O2DDblQuad quad;
        quad.SetQuad(O2DDblRect(x(unit.left), y(unit.top), x(unit.right), y(unit.bottom)));
        m_quad.SetPoints(quad);
        m_quad.ResetCentre();
    }
    ShowFeedback(0);
}

void CMeshMt::TransformByQuad(CTavrinMesh& mesh)
{
    // The transform is measured from the quad saved at the drag's start, so each move hands the
    // mesh the whole change so far, not the step since the last move.
    mesh.TransformSelection(m_quad.GetPlanarTransform(m_quadStart), m_layer->GetBounds());
}

void CMeshMt::QuadMouseDown(CPoint point)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_meshShown) return;
    m_quad.UpdateStateForMouseDown(DocToView(), point, false);
    // A press that meets no part of the quad starts no drag, so the later release finds
    // m_quadDragging false and does nothing.
    if (m_quad.GetState() == OUITransformQuad::State::None) return;
    // BeginTransform pairs with EndTransform at the release or CancelTransform on Escape. It and
    // the copy of the quad must come before the drag changes anything.
    mesh->BeginTransform();
    m_quadStart = m_quad.GetPoints();
    m_quad.OnDragStart(DocToView(), point);
    m_quadDragging = true;
}

void CMeshMt::QuadMouseMove(UINT flags, CPoint point)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_meshShown) return;
    // Without a drag the move only updates what the quad shows under the mouse; the nodes stay.
    if (!m_quadDragging) return m_quad.UpdateStateForMouseOver(DocToView(), point);
    HideFeedback(0);
    m_quad.OnDragChange(DocToView(), point, flags);
    TransformByQuad(*mesh);
    ShowFeedback(0);
}

void CMeshMt::QuadMouseUp(UINT flags, CPoint point)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_quadDragging) return;
    m_quadDragging = false;
    HideFeedback(0);
    m_quad.OnDragEnd(DocToView(), point, flags);
    // The release can lie beyond the last move, so the nodes take the final quad before
    // EndTransform closes the edit.
    TransformByQuad(*mesh);
    mesh->EndTransform(); // renders the warp when the nodes moved
    ShowFeedback(0);
}

// Every key goes to the quad; Escape also ends a drag, putting the nodes back.
bool CMeshMt::QuadKeyDown(UINT key)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_meshShown) return false;
    HideFeedback(0);
    bool used = false;
    if (key == kEscape && m_quadDragging) {
        m_quad.OnDragCancel();
        mesh->CancelTransform();
        m_quadDragging = false;
        used = true;
    } else {
        // The quad gets the held keys, not the key itself. During a drag they can change its shape
        // without a mouse move, so the nodes must follow here too.
        used = m_quad.OnKeyChange(DocToView(), HeldKeyFlags());
        if (used && m_quadDragging) TransformByQuad(*mesh);
    }
    ShowFeedback(0);
    return used;
}
