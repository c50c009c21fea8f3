#pragma once
// The kinds of mesh items: nothing, the rubber band, control points and junctions, curves and
// patches with points on them, handle lines, the insertion target and the transform quad.
#include "src/mesh/MeshItem.h"

class OUITransformQuad;

class CMesh_ItemNothing : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetKind() const override { return MeshItemKind::Nothing; }
    // A band, unless quad mode is on.
    std::unique_ptr<CMesh_Item> GetDragItem() const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemNothing>(m_mesh); }
    void OnPress(UINT, CPoint) override {}
    // Unless quad mode is on, the target moves to the patch point under the press.
    void Click(UINT flags, CPoint point) override;
};

// The rubber band. Its corners (view pixels) and the band it selected last are one set for the
// whole process: one band is dragged at a time.
class CMesh_ItemBox : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetKind() const override { return MeshItemKind::Box; }
    CRect GetRect(const CRect& view) const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemBox>(m_mesh); }
    // Selecting: the junctions whose pixels lie in the band with their curves' control points;
    // deselecting: every selected node.
    std::unique_ptr<CMesh_Item> GetSelectable(bool select) const override;
    void BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point) override;
    void Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    // Drops the target, deselects all unless Shift is held and selects the band's nodes.
    void EndDrag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void CancelDrag(const CMesh_Item* hot) override;

    static CPoint StartCorner, CurrentCorner;
    static CRect Band; // normalised when a band ends
};

// A node: a control point (Interior) or a junction.
class CMesh_ItemNode : public CMesh_Item {
public:
    CMesh_ItemNode(CMesh* mesh, CMesh_Node* node) : CMesh_Item(mesh), m_node(node) {}
    CMesh_Node* GetNode() const { return m_node; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    void BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point) override;
    // The remembered position plus the offset in unit measure, through MoveNode; a corner of a
    // fixed border stays.
    void Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void CancelDrag(const CMesh_Item* hot) override;
    void SetSelected(bool select) override;

protected:
    CMesh_Node* m_node; // not counted
    O2DDblPoint m_start;
};

class CMesh_ItemInterior : public CMesh_ItemNode {
public:
    using CMesh_ItemNode::CMesh_ItemNode;
    int GetKind() const override { return MeshItemKind::Interior; }
    // Its tangent; unless mode is 2, its curve and, across a junction that is not sharp, the
    // opposite control point with its tangent and curve.
    std::unique_ptr<CMesh_Item> GetAffected(int mode) const override;
    std::unique_ptr<CMesh_Item> GetDragItem() const override { return Clone(); }
    std::unique_ptr<CMesh_Item> Clone() const override;
};

class CMesh_ItemJunction : public CMesh_ItemNode {
public:
    using CMesh_ItemNode::CMesh_ItemNode;
    int GetKind() const override { return MeshItemKind::Junction; }
    // The curves and tangents from the junction, right, down, left, up; nothing in mode 2 or
    // for a corner of a fixed border.
    std::unique_ptr<CMesh_Item> GetAffected(int mode) const override;
    // Every selected junction with its own handles.
    std::unique_ptr<CMesh_Item> GetDragItem() const override;
    // The junction and the control points of its curves; deselecting skips a curve whose far
    // junction stays selected.
    std::unique_ptr<CMesh_Item> GetSelectable(bool select) const override;
    std::unique_ptr<CMesh_Item> Clone() const override;
    // Shift toggles the selection; otherwise an unselected junction becomes the only one.
    void OnPress(UINT flags, CPoint point) override;
};

// A curve or a patch named from a junction and a direction, keeping the junction alive.
class CMesh_ItemVariate : public CMesh_Item {
public:
    CMesh_ItemVariate(CMesh* mesh, CMesh_Node* node, int direction);
    CMesh_ItemVariate(const CMesh_ItemVariate& other);
    CMesh_ItemVariate& operator=(const CMesh_ItemVariate&) = delete;
    ~CMesh_ItemVariate() override;
    CMesh_Node* GetNode() const { return m_node; }
    int GetDirection() const { return m_direction; }
    bool IsEqual(const CMesh_Item& other) const override;

protected:
    CMesh_Node* m_node; // counted
    int m_direction;
};

class CMesh_ItemCurve : public CMesh_ItemVariate {
public:
    using CMesh_ItemVariate::CMesh_ItemVariate;
    int GetKind() const override { return MeshItemKind::Curve; }
    CRect GetRect(const CRect& view) const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemCurve>(*this); }
    // The curve's two control points (none for a straight curve).
    CMesh_Node* FirstControl() const { return m_node->ControlNeighbour(m_direction); }
    CMesh_Node* SecondControl() const;
    CMesh_Node* EndJunction() const { return m_node->NextJunction(m_direction); }
};

class CMesh_ItemPatch : public CMesh_ItemVariate {
public:
    using CMesh_ItemVariate::CMesh_ItemVariate;
    int GetKind() const override { return MeshItemKind::Patch; }
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemPatch>(*this); }
};

// A point on a curve or in a patch.
class CMesh_ItemPt : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    virtual O2DDblPoint GetPoint() const = 0;
};

class CMesh_ItemCurvePt : public CMesh_ItemPt {
public:
    CMesh_ItemCurvePt(std::unique_ptr<CMesh_ItemCurve> curve, double t);
    CMesh_ItemCurvePt(const CMesh_ItemCurvePt& other);
    int GetKind() const override { return MeshItemKind::CurvePt; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    // The curve's control points with their tangents, across junctions that are not sharp the
    // opposite control points with their tangents and curves, and the curve; nothing for a
    // straight curve.
    std::unique_ptr<CMesh_Item> GetAffected(int mode) const override;
    std::unique_ptr<CMesh_Item> GetDragItem() const override { return Clone(); }
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemCurvePt>(*this); }
    // A cubic's two control points move so that the point at t follows the cursor.
    void BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point) override;
    void Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void CancelDrag(const CMesh_Item* hot) override;
    // The point becomes the mesh's target.
    void Click(UINT flags, CPoint point) override;
    O2DDblPoint GetPoint() const override;
    const CMesh_ItemCurve& GetCurve() const { return *m_curve; }
    double GetT() const { return m_t; }

private:
    std::unique_ptr<CMesh_ItemCurve> m_curve;
    double m_t;
    O2DDblPoint m_start1, m_start2;
};

class CMesh_ItemPatchPt : public CMesh_ItemPt {
public:
    CMesh_ItemPatchPt(std::unique_ptr<CMesh_ItemPatch> patch, double u, double v);
    CMesh_ItemPatchPt(const CMesh_ItemPatchPt& other);
    int GetKind() const override { return MeshItemKind::PatchPt; }
    bool IsEqual(const CMesh_Item& other) const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemPatchPt>(*this); }
    O2DDblPoint GetPoint() const override;
    const CMesh_ItemPatch& GetPatch() const { return *m_patch; }
    double GetU() const { return m_u; }
    double GetV() const { return m_v; }

private:
    std::unique_ptr<CMesh_ItemPatch> m_patch;
    double m_u, m_v;
};

// The handle line from a junction to one of its control points.
class CMesh_ItemTangent : public CMesh_Item {
public:
    CMesh_ItemTangent(CMesh* mesh, CMesh_Node* junction, CMesh_Node* control)
        : CMesh_Item(mesh), m_junction(junction), m_control(control)
    {
    }
    int GetKind() const override { return MeshItemKind::Tangent; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemTangent>(*this); }
    CMesh_Node* GetJunction() const { return m_junction; }
    CMesh_Node* GetControl() const { return m_control; }

private:
    CMesh_Node* m_junction; // not counted
    CMesh_Node* m_control;  // not counted
};

// Where a click inserts lines: a point on a curve (one line) or in a patch (two).
class CMesh_ItemTarget : public CMesh_Item {
public:
    explicit CMesh_ItemTarget(std::unique_ptr<CMesh_ItemPt> point);
    CMesh_ItemTarget(const CMesh_ItemTarget& other);
    int GetKind() const override { return MeshItemKind::Target; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemTarget>(*this); }
    void OnPress(UINT, CPoint) override {}
    // Inserts the lines through the target.
    void Click(UINT flags, CPoint point) override;
    const CMesh_ItemPt& GetPointItem() const { return *m_point; }
    bool IsOnCurve() const { return m_point->GetKind() == MeshItemKind::CurvePt; }
    O2DDblPoint GetPoint() const { return m_point->GetPoint(); }

private:
    std::unique_ptr<CMesh_ItemPt> m_point;
};

// The mesh's transform quad: dragging it transforms the selected nodes.
class CMesh_ItemQuad : public CMesh_Item {
public:
    CMesh_ItemQuad(CMesh* mesh, OUITransformQuad* quad) : CMesh_Item(mesh), m_quad(quad) {}
    int GetKind() const override { return MeshItemKind::Quad; }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetRect(const CRect& view) const override;
    void Draw(CDC* dc, bool hot) const override;
    // Every selected junction with its control points, and what they affect.
    std::unique_ptr<CMesh_Item> GetAffected(int mode) const override;
    std::unique_ptr<CMesh_Item> GetDragItem() const override { return Clone(); }
    std::unique_ptr<CMesh_Item> Clone() const override { return std::make_unique<CMesh_ItemQuad>(*this); }
    void BeginDrag(const CMesh_Item* hot, UINT flags, CPoint point) override;
    void Drag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void EndDrag(const CMesh_Item* hot, UINT flags, CPoint point, CPoint offset) override;
    void CancelDrag(const CMesh_Item* hot) override;

private:
    OUITransformQuad* m_quad; // the mesh's
};
