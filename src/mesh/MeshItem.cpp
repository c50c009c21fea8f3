// The item base, the group item and the item factories.
#include "src/mesh/MeshItem.h"

#include "src/mesh/Mesh.h"
#include "src/mesh/MeshItemKinds.h"

// With a view starting at 10 and 200 wide, x = 0.25 falls on pixel 60. Drawing uses this one
// rounding throughout, so a second pass meets the same pixels.
CPoint CMesh_Item::ToView(O2DDblPoint p, const CRect& view)
{
    return O2DDblPoint(view.left + p.x * view.Width(), view.top + p.y * view.Height()).Round();
}

// The casts rely on each class returning its own kind. Curves get no hot flag, so the two passes
// of SwitchHot cancel out on them.
void CMesh_Item::Draw(CDC* dc, bool hot) const
{
    switch (GetKind()) {
    case MeshItemKind::Box: return m_mesh->DrawBox(dc);
    case MeshItemKind::Interior:
    case MeshItemKind::Junction: return m_mesh->DrawNode(dc, static_cast<const CMesh_ItemNode*>(this)->GetNode(), hot);
    case MeshItemKind::Curve: {
        const auto* curve = static_cast<const CMesh_ItemCurve*>(this);
        return m_mesh->DrawCurve(dc, curve->GetNode(), curve->GetDirection());
    }
    case MeshItemKind::CurvePt: return m_mesh->DrawCurvePoint(dc, static_cast<const CMesh_ItemCurvePt*>(this)->GetPoint(), hot);
    case MeshItemKind::Tangent: {
        const auto* tangent = static_cast<const CMesh_ItemTangent*>(this);
        return m_mesh->DrawTangent(dc, tangent->GetJunction(), tangent->GetControl());
    }
    case MeshItemKind::Target: return m_mesh->DrawTarget(dc, static_cast<const CMesh_ItemTarget*>(this)->GetPoint(), hot);
    default: return;
    }
}

std::unique_ptr<CMesh_Item> CMesh_Item::GetAffected(int) const
{
    // An item that draws nothing, rather than null, so that the result can be used without a
    // check.
    return std::make_unique<CMesh_ItemNothing>(m_mesh);
}

// Holds copies, so the group can outlive the item it was made from, as the drag display does
// during a press.
std::unique_ptr<CMesh_ItemGroup> CMesh_Item::GetDisplayGroup(int mode) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    group->Add(Clone());
    if (mode != 0) group->Add(GetAffected(mode));
    // The affected items may come as nested groups and may name the item itself again.
    group->RemoveDuplicates();
    return group;
}

void CMesh_Item::OnPress(UINT, CPoint)
{
    m_mesh->DropTarget();
}

// --- Group ---

bool CMesh_ItemGroup::IsEqual(const CMesh_Item& other) const
{
    // Equal groups have equal members in the same order; the same items in another order count as
    // different.
    const auto* group = dynamic_cast<const CMesh_ItemGroup*>(&other);
    if (!group || group->m_items.size() != m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsEqual(*group->m_items[i])) return false;
    return true;
}

CRect CMesh_ItemGroup::GetRect(const CRect& view) const
{
    CRect bounds;
    for (const auto& item : m_items) {
        const CRect r = item->GetRect(view);
        // An empty rectangle is skipped, as its corner could otherwise stretch the bounds to a
        // place where nothing is drawn.
        if (r.IsRectEmpty()) continue;
        bounds = bounds.IsRectEmpty() ? r : (bounds | r);
    }
    return bounds;
}

void CMesh_ItemGroup::Draw(CDC* dc, bool hot) const
{
    for (const auto& item : m_items) item->Draw(dc, hot);
}

std::unique_ptr<CMesh_Item> CMesh_ItemGroup::GetAffected(int mode) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    for (const auto& item : m_items) group->Add(item->GetAffected(mode));
    // Members can affect the same item, such as a curve between two dragged nodes, which has to be
    // drawn once.
    group->RemoveDuplicates();
    return group;
}

std::unique_ptr<CMesh_Item> CMesh_ItemGroup::Clone() const
{
    auto copy = std::make_unique<CMesh_ItemGroup>(m_mesh);
    // Copies each member too, so the two groups share no items.
    for (const auto& item : m_items) copy->Add(item->Clone());
    return copy;
}

void CMesh_ItemGroup::BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point)
{
    for (const auto& item : m_items) item->BeginDrag(hot, flags, point);
}

void CMesh_ItemGroup::Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset)
{
    // Each member gets the same total offset, so they move together.
    for (const auto& item : m_items) item->Drag(hot, flags, point, offset);
}

void CMesh_ItemGroup::CancelDrag(const CMesh_Item* hot)
{
    for (const auto& item : m_items) item->CancelDrag(hot);
}

void CMesh_ItemGroup::SetSelected(bool select)
{
    for (const auto& item : m_items) item->SetSelected(select);
}

void CMesh_ItemGroup::AddControlNode(CMesh_Node* node)
{
    if (node && !node->Junction) Add(std::make_unique<CMesh_ItemInterior>(m_mesh, node));
}

void CMesh_ItemGroup::AddCurveOfControl(CMesh_Node* control)
{
    if (!control || control->Junction) return;
    // The curve runs from the junction before the control point, to the left or upwards.
    for (int back : {int(MeshDir::Left), int(MeshDir::Up)}) {
        // Walks over the other control points until it meets a junction. The left is tried first,
        // and the first junction found ends the search.
        CMesh_Node* node = control->GetNeighbour(back);
        while (node && !node->Junction) node = node->GetNeighbour(back);
        // Having walked left, the curve is named to the right, the way BuildItemList names it, so
        // duplicates can be recognised.
        if (node) return Add(NewCurveItem(m_mesh, node, MeshDir::Opposite(back)));
    }
}

void CMesh_ItemGroup::Flatten()
{
    std::vector<std::unique_ptr<CMesh_Item>> flat;
    for (auto& item : m_items) {
        if (auto* group = dynamic_cast<CMesh_ItemGroup*>(item.get())) {
            // Flattening the inner group first leaves it without groups, so one pass over its
            // members is enough: a, (b, (c)) becomes a, b, c in that order.
            group->Flatten();
            for (auto& member : group->m_items) flat.push_back(std::move(member));
        } else {
            flat.push_back(std::move(item));
        }
    }
    m_items = std::move(flat);
}

void CMesh_ItemGroup::RemoveDuplicates()
{
    Flatten();
    std::vector<std::unique_ptr<CMesh_Item>> kept;
    for (auto& item : m_items) {
        bool seen = false;
        // Compares with the items kept so far, so the first of equals stays and the order holds.
        // Each item is moved only after its comparisons, while the pointer is still valid.
        for (const auto& earlier : kept) seen = seen || earlier->IsEqual(*item);
        if (!seen) kept.push_back(std::move(item));
    }
    m_items = std::move(kept);
}

// --- Factories ---

std::unique_ptr<CMesh_Item> NewNodeItem(CMesh* mesh, CMesh_Node* node)
{
    if (node->Junction) return std::make_unique<CMesh_ItemJunction>(mesh, node);
    return std::make_unique<CMesh_ItemInterior>(mesh, node);
}

// Callers can pass the result straight to Add, which ignores null, so borders need no check of
// their own.
std::unique_ptr<CMesh_Item> NewCurveItem(CMesh* mesh, CMesh_Node* node, int direction)
{
    if (!node || !node->GetNeighbour(direction)) return nullptr;
    return std::make_unique<CMesh_ItemCurve>(mesh, node, direction);
}

std::unique_ptr<CMesh_Item> NewCurveItemThrough(CMesh* mesh, CMesh_Node* junction, int direction)
{
    if (direction == MeshDir::Left || direction == MeshDir::Up) {
        // The curve to the left of a junction is the right curve of the next junction on the left;
        // at the border there is no such junction and no item.
        CMesh_Node* far = junction->NextJunction(direction);
        return far ? NewCurveItem(mesh, far, MeshDir::Opposite(direction)) : nullptr;
    }
    return NewCurveItem(mesh, junction, direction);
}

std::unique_ptr<CMesh_Item> NewTangentItem(CMesh* mesh, CMesh_Node* junction, int direction)
{
    // The tangent ends at the control point next to the junction, not at the junction at the far
    // end of the curve.
    CMesh_Node* control = junction->ControlNeighbour(direction);
    if (!control) return nullptr;
    return std::make_unique<CMesh_ItemTangent>(mesh, junction, control);
}

std::unique_ptr<CMesh_Item> NewTangentItemForControl(CMesh* mesh, CMesh_Node* control)
{
    // The control point itself must not be null. One without an adjacent junction has no handle
    // line, hence no item.
    CMesh_Node* junction = control->AdjacentJunction();
    if (!junction) return nullptr;
    return std::make_unique<CMesh_ItemTangent>(mesh, junction, control);
}
