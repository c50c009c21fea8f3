// Position rules, the reset to a grid and the hover, press, drag, release and keys of a mesh.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr UINT kEscape = 27;
constexpr UINT kDelete = 46;
constexpr DWORD kRepeatBits = 0xC000; // previous key state and transition state

// A key-down message in which exactly one of the previous-state and transition bits is set.
bool IsAutoRepeat(UINT flags)
{
    // A first press has neither bit and a release has both, so both pass. A held key repeats with
    // the previous-state bit alone (0x4000) and is caught.
    const DWORD repeat = flags & kRepeatBits;
    return repeat != 0 && repeat != kRepeatBits;
}
} // namespace

// Pins junctions when the border is fixed: without a neighbour on one side, that coordinate stays
// on the edge. A left-border junction sent to (0.3, 0.4) ends at (0, 0.4). Inner junctions are
// clamped to 0..1, and control points are left unrestricted.
void CMesh::SetNodePosition(CMesh_Node* node, O2DDblPoint point)
{
    if (node->Junction && IsBorderFixed()) {
        const auto place = [&](double& value, int before, int after) {
            if (!node->GetNeighbour(before))
                value = 0;
            else if (!node->GetNeighbour(after))
                value = 1;
            else
                value = std::clamp(value, 0.0, 1.0);
        };
        place(point.x, MeshDir::Left, MeshDir::Right);
        place(point.y, MeshDir::Up, MeshDir::Down);
    }
    node->Pt = point;
    // Raised for any call, even when the position is the same; NotifyIfChanged later turns it into
    // one notification.
    m_changed = true;
}

void CMesh::MoveNode(CMesh_Node* node, O2DDblPoint point)
{
    SetNodePosition(node, point);
    if (node->Junction) return;
    CMesh_Node* junction = node->AdjacentJunction();
    CMesh_Node* opposite = node->OppositeControl();
    if (!junction || !opposite) return;
    const O2DDblPoint j = junction->Pt, k = node->Pt;
    switch (junction->HandleType()) {
    // Mirrors the control point through the junction: with the junction at 0.5 and the point at
    // 0.6, the opposite one goes to 0.4.
    case MeshHandle::Symmetric: SetNodePosition(opposite, j - (k - j)); break;
    case MeshHandle::Smooth: {
        const double length = k.Distance(j);
        // Takes the new direction but keeps the opposite handle's own length. With lengths 0.1 and
        // 0.2, the offset is scaled by 2. A handle of zero length has no direction, so the
        // opposite point stays.
        if (length > 0) SetNodePosition(opposite, j - (k - j) * (opposite->Pt.Distance(j) / length));
        break;
    }
    default: break;
    }
}

void CMesh::Reset()
{
    const int rows = m_net.GetRowCount(), columns = m_net.GetColumnCount();
    if (rows < 1 || columns < 1 || m_quadMode) return;
    // Erases the old picture before positions, state or selection change; the second call draws
    // the new one.
    RedrawAll();
    // Summed step by step, row by row.
    double y = 0;
    for (CMesh_Node* start = m_net.GetHead(); start; start = start->NextJunction(MeshDir::Down), y += 1.0 / rows) {
        double x = 0;
        for (CMesh_Node* node = start; node; node = node->NextJunction(MeshDir::Right), x += 1.0 / columns) {
            node->Pt = {x, y};
            node->State &= ~DWORD(0x7);
        }
    }
    // A separate pass, because the ends of a curve are right only after all junctions have been
    // placed.
    for (int d : {int(MeshDir::Right), int(MeshDir::Down)})
        for (CMesh_Node* node : m_net.AllNodes()) {
            CMesh_Curve curve;
            if (!node->Junction || !curve.FromNode(node, d)) continue;
            const O2DDblPoint a = curve.First(), b = curve.Last();
            // Control points at the thirds make the curve a straight, evenly paced line: from 0 to
            // 0.3 they lie at 0.1 and 0.2.
            curve.SetCubic(a, a + (b - a) * (1.0 / 3.0), b - (b - a) * (1.0 / 3.0), b);
            curve.ApplyToNet(m_net, node, d);
        }
    // The bits are cleared directly, since SelectItems would draw while the picture is erased.
    for (CMesh_Node* node : m_net.AllNodes()) node->State &= ~MeshHandle::kSelected;
    RedrawAll();
    OnChanged();
}

// The item names what can be selected; the selection then changes between an erasing and a drawing
// pass, because it decides how nodes and handle lines look.
void CMesh::SelectItems(const CMesh_Item& item, bool select)
{
    std::unique_ptr<CMesh_Item> selectable = item.GetSelectable(select);
    if (!selectable) return;
    // A control point's handle line shows with its selection too.
    CMesh_ItemGroup group(this);
    group.Add(std::move(selectable));
    group.Flatten();
    // Collected apart, since adding to the group inside the loop could invalidate the iteration.
    std::vector<std::unique_ptr<CMesh_Item>> tangents;
    for (const auto& member : group.Items())
        if (member->GetKind() == MeshItemKind::Interior)
            tangents.push_back(NewTangentItemForControl(this, static_cast<const CMesh_ItemNode&>(*member).GetNode()));
    for (auto& tangent : tangents) group.Add(std::move(tangent));
    // Must come before drawing: an item listed twice would cancel itself out.
    group.RemoveDuplicates();
    // Gives the hot item its plain look while the group is redrawn plain; the last call brings the
    // hot look back.
    SwitchHot();
    DrawItemXor(&group, false);
    group.SetSelected(select);
    DrawItemXor(&group, false);
    SwitchHot();
}

void CMesh::DeselectAll()
{
    SelectItems(CMesh_ItemBox(this), false);
}

bool CMesh::AnySelected() const
{
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes();
    return std::any_of(nodes.begin(), nodes.end(), [](const CMesh_Node* node) { return node->IsSelected(); });
}

// Flips both looks at once, which turns plain into hot or hot into plain, whichever is on screen.
// A pair of calls thus changes nothing by itself.
void CMesh::SwitchHot()
{
    if (!m_hot) return;
    DrawItemXor(m_hot.get(), false);
    DrawItemXor(m_hot.get(), true);
}

void CMesh::Hover(CPoint point)
{
    const std::unique_ptr<CMesh_Item> old = std::move(m_hot);
    m_hot = HitTest(point);
    // An equal item already shows the right look, so the new one takes over without drawing.
    if (old && old->IsEqual(*m_hot)) return;
    if (old) {
        DrawItemXor(old.get(), true);
        DrawItemXor(old.get(), false);
    }
    SwitchHot();
}

// Without a press the move looks for a new hot item; during one the hot item stays fixed and the
// drag item does the work.
void CMesh::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsEditable()) return;
    m_lastPoint = point;
    if (!m_pressed) return Hover(point);
    if (!m_dragItem) return;
    // The display group follows its nodes, so it must be erased before Drag moves them and drawn
    // again afterwards.
    DrawItemXor(m_dragDisplay.get(), false);
    SwitchHot();
    if (!m_moved) {
        // Waits for the first move, so that a press released in place stays a click. The drag
        // begins at the press point, not here.
        m_dragItem->BeginDrag(m_hot.get(), flags, m_pressPoint);
        m_moved = true;
    }
    // The offset is the whole distance from the press, not the step since the last move.
    m_dragItem->Drag(m_hot.get(), flags, point, CPoint(point.x - m_pressPoint.x, point.y - m_pressPoint.y));
    DrawItemXor(m_dragDisplay.get(), false);
    SwitchHot();
}

void CMesh::OnLButtonDown(UINT flags, CPoint point)
{
    if (!IsEditable() || m_pressed) return;
    // The press acts on what lies under it, even when no move told of it first.
    m_lastPoint = point;
    Hover(point);
    if (!m_hot) return;
    m_dragItem.reset();
    m_dragDisplay.reset();
    m_moved = false;
    // Runs before BeginPress, so what the press itself changes is already in the backup and does
    // not count as a change of the drag.
    m_hot->OnPress(flags, point);
    BeginPress(flags, point);
}

void CMesh::BeginPress(UINT, CPoint point)
{
    if (!m_hot) return;
    m_pressPoint = point;
    m_dragItem = m_hot->GetDragItem();
    if (m_dragItem) m_dragDisplay = m_dragItem->GetDisplayGroup(1);
    // Set even when there is nothing to drag, so that the release still arrives as a click.
    m_pressed = true;
    m_changed = false;
    m_backup.CopyFrom(m_net);
}

void CMesh::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsEditable()) EndPress(flags, point);
}

void CMesh::EndPress(UINT flags, CPoint point)
{
    if (!m_pressed) return;
    const CPoint offset(point.x - m_pressPoint.x, point.y - m_pressPoint.y);
    if (m_moved && m_dragItem) {
        DrawItemXor(m_dragDisplay.get(), false);
        m_dragItem->EndDrag(m_hot.get(), flags, point, offset);
        DrawItemXor(m_dragDisplay.get(), false);
    } else if (m_hot) {
        // A click. What it changes redraws itself (selection, target, and the whole display
        // around new lines, after which the hot item may name another place).
        const std::unique_ptr<CMesh_Item> clicked = m_hot->Clone();
        clicked->Click(flags, m_pressPoint);
    }
    m_dragItem.reset();
    m_dragDisplay.reset();
    m_pressed = false;
    m_lastPoint = point;
    // The press is over by now, so this only finds the hot item under the release point.
    OnMouseMove(0, point);
    NotifyIfChanged();
}

void CMesh::NotifyIfChanged()
{
    if (!m_changed) return;
    // Cleared first, so that a handler that gets back here does not notify again.
    m_changed = false;
    OnChanged();
}

void CMesh::CancelPress()
{
    if (!m_pressed) return;
    if (m_moved && m_dragItem) {
        // The hot item moves back with the nodes: its hot look too.
        DrawItemXor(m_dragDisplay.get(), false);
        SwitchHot();
        m_dragItem->CancelDrag(m_hot.get());
        DrawItemXor(m_dragDisplay.get(), false);
        SwitchHot();
    }
    m_dragItem.reset();
    m_dragDisplay.reset();
    m_pressed = false;
    OnMouseMove(0, m_lastPoint);
    // Putting the nodes back may have raised the flag; a cancelled press must not be reported
    // later.
    m_changed = false;
}

// Returns 1 for a key it takes. Escape comes before quad mode and is taken even with no press;
// Delete is taken during a press too, but deletes nothing then.
int CMesh::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (IsAutoRepeat(flags)) return 0;
    if (key == kEscape) {
        CancelPress();
        return 1;
    }
    if (m_quadMode) return QuadKey(false, key, repeat, flags);
    if (key != kDelete) return 0;
    // The press's items name nodes the deletion could free.
    if (!m_pressed) DeleteSelected();
    return 1;
}

int CMesh::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (IsAutoRepeat(flags)) return 0;
    if (key == kEscape) {
        CancelPress();
        return 1;
    }
    return m_quadMode ? QuadKey(true, key, repeat, flags) : 0;
}

// Releases reach the quad as well, since letting go of a modifier can alter a drag under way.
int CMesh::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    return m_quadMode ? QuadKey(false, key, repeat, flags) : 0;
}

int CMesh::OnSysKeyUp(UINT key, UINT repeat, UINT flags)
{
    return m_quadMode ? QuadKey(true, key, repeat, flags) : 0;
}
