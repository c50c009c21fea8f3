#pragma once
// CMesh_Item: what the user can point at, press, drag, select or see in a mesh (a node, a
// curve, a point on a curve or in a patch, the rubber band, the transform quad, or a group of
// items). Items are made by hit tests and by the mesh's handlers, copied freely, compared to
// tell whether the hot item changed, asked which other items change with them, and drawn in
// exclusive-or through the mesh. Every item an operation returns belongs to the caller.
// Items that name a node without a counted reference (node and tangent items) are valid only
// while the net keeps its shape: the mesh drops its hot item whenever lines go.
#include "src/mesh/MeshNode.h"

#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"

#include <memory>

class CDC;
class CMesh;
class CMesh_ItemGroup;

namespace MeshItemKind {
enum Type { Nothing = 0, Box, Interior, Junction, Curve, CurvePt, Tangent, Target, Patch, PatchPt, Quad, Group };
}

class CMesh_Item : public CObject {
public:
    explicit CMesh_Item(CMesh* mesh) : m_mesh(mesh) {}
    CMesh* GetMesh() const { return m_mesh; }

    virtual int GetKind() const = 0;
    // The base: any item of the same kind.
    virtual bool IsEqual(const CMesh_Item& other) const { return other.GetKind() == GetKind(); }
    bool IsNotEqual(const CMesh_Item& other) const { return !IsEqual(other); }
    // The view pixels the item's drawing covers, for the view rectangle of the mesh's unit square.
    virtual CRect GetRect(const CRect& /*view*/) const { return {}; }
    // The base asks the mesh to draw the item by its kind (the band, nodes, curves, curve
    // points, handle lines and the target; other kinds draw nothing).
    virtual void Draw(CDC* dc, bool hot) const;
    // The items whose drawing changes when this one is dragged (mode 1), or their reduced set
    // (mode 2); the base: a Nothing item.
    virtual std::unique_ptr<CMesh_Item> GetAffected(int mode) const;
    // What a press on the item drags; null: nothing.
    virtual std::unique_ptr<CMesh_Item> GetDragItem() const { return nullptr; }
    // The items whose selection changes with this one; null: none.
    virtual std::unique_ptr<CMesh_Item> GetSelectable(bool /*select*/) const { return nullptr; }
    virtual std::unique_ptr<CMesh_Item> Clone() const = 0;
    // The item and, unless mode is 0, its affected items, without duplicates (drawing an item
    // twice in exclusive-or erases it).
    std::unique_ptr<CMesh_ItemGroup> GetDisplayGroup(int mode) const;

    // The base drops the mesh's target and redraws the hot item.
    virtual void OnPress(UINT flags, CPoint point);
    virtual void BeginDrag(const CMesh_Item* /*hot*/, UINT /*flags*/, CPoint /*point*/) {}
    // offset: from the press point, in view pixels.
    virtual void Drag(const CMesh_Item* /*hot*/, UINT /*flags*/, CPoint /*point*/, CPoint /*offset*/) {}
    virtual void EndDrag(const CMesh_Item* /*hot*/, UINT /*flags*/, CPoint /*point*/, CPoint /*offset*/) {}
    virtual void CancelDrag(const CMesh_Item* /*hot*/) {}
    // The button went up without a drag.
    virtual void Click(UINT /*flags*/, CPoint /*point*/) {}
    virtual void SetSelected(bool /*select*/) {}

    // A position of the unit square in the view rectangle, in whole pixels.
    static CPoint ToView(O2DDblPoint p, const CRect& view);

protected:
    // The 9 x 9 square around a pixel.
    static CRect SquareAround(CPoint p) { return {p.x - 4, p.y - 4, p.x + 5, p.y + 5}; }

    CMesh* m_mesh; // not owned
};

// A list of owned items; drawn, dragged, cancelled and selected member by member.
class CMesh_ItemGroup : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetKind() const override { return MeshItemKind::Group; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    void Draw(CDC* dc, bool hot) const override;
    std::unique_ptr<CMesh_Item> GetAffected(int mode) const override;
    std::unique_ptr<CMesh_Item> Clone() const override;
    void BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point) override;
    void Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void CancelDrag(const CMesh_Item* hot) override;
    void SetSelected(bool select) override;

    void Add(std::unique_ptr<CMesh_Item> item)
    {
        if (item) m_items.push_back(std::move(item));
    }
    // An Interior item for a control point; nothing for a junction or null.
    void AddControlNode(CMesh_Node* node);
    // The curve that holds the control point, named from its left or upper junction.
    void AddCurveOfControl(CMesh_Node* control);
    // Nested groups give way to their members.
    void Flatten();
    // Flattens, then keeps only the first of equal items.
    void RemoveDuplicates();
    const std::vector<std::unique_ptr<CMesh_Item>>& Items() const { return m_items; }

private:
    std::vector<std::unique_ptr<CMesh_Item>> m_items;
};

// Factories. A Junction item for a junction, an Interior item for a control point.
std::unique_ptr<CMesh_Item> NewNodeItem(CMesh* mesh, CMesh_Node* node);
// Null when the node has no neighbour in the direction.
std::unique_ptr<CMesh_Item> NewCurveItem(CMesh* mesh, CMesh_Node* node, int direction);
// The curve from a junction in any direction, named from its left or upper junction (so that
// equal curves compare equal); null without one.
std::unique_ptr<CMesh_Item> NewCurveItemThrough(CMesh* mesh, CMesh_Node* junction, int direction);
// Null unless the neighbour in the direction is a control point.
std::unique_ptr<CMesh_Item> NewTangentItem(CMesh* mesh, CMesh_Node* junction, int direction);
// The tangent from the control point's adjacent junction; null without one.
std::unique_ptr<CMesh_Item> NewTangentItemForControl(CMesh* mesh, CMesh_Node* control);
