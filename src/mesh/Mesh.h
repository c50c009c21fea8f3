#pragma once
// CMesh: the mesh-warp net stored with a layer, a grid of nodes in the unit square (x to the
// right, y downwards) joined by straight or cubic curves; every cell is a patch. Subclasses
// render (CScanMesh) and warp; the virtual operations below are their customisation points.
#include "src/mesh/MeshNet.h"
#include "src/mesh/MeshItemKinds.h"

#include "platform/geom2d/O2DTransform.h"

#include <memory>

class OUITransformQuad;

class CMesh : public CObject, public IPropHandler {
    DECLARE_SERIAL(CMesh)
public:
    CMesh();
    CMesh(const CMesh& other);
    CMesh& operator=(const CMesh&) = delete;
    ~CMesh() override;

    void Serialize(CArchive& ar) override;
    virtual void Assign(const CMesh& other);
    // Replaces the net by a grid of rows x columns patches over the unit square; inner curves
    // are cubics with their control points at thirds, border curves stay straight while the
    // border is fixed. Nothing for fewer than one row or column.
    virtual void CreateGrid(int rows, int columns);
    virtual void Clear();
    virtual CMesh* Clone() const { return new CMesh(*this); }

    // Notifications of net edits.
    virtual void OnNodeRemoving(CMesh_Node*) {}
    // After InsertLine (junction, direction, t) changed the net.
    virtual void OnLineInserted(CMesh_Node* /*junction*/, int /*direction*/, double /*t*/) {}
    // Before RemoveLine (node, direction) changes the net.
    virtual void OnLineRemoving(CMesh_Node* /*node*/, int /*direction*/) {}
    // After a line was removed: the hot item and the target may name a removed node and go.
    virtual void ClearSelection();
    // While true, junctions stay in the unit square, on their border lines.
    virtual bool IsBorderFixed() const { return true; }
    // After the geometry changed.
    virtual void OnChanged() {}

    // --- Positions (unit square) ---
    // Junctions of a fixed border stay in the unit square and border junctions on their
    // border line; raises the changed flag.
    void SetNodePosition(CMesh_Node* node, O2DDblPoint point);
    // SetNodePosition; the handle across a control point's junction follows by the junction's
    // kind (symmetric: mirrored, smooth: aligned keeping its length, sharp: left alone).
    void MoveNode(CMesh_Node* node, O2DDblPoint point);
    // Junctions back on an even grid, every curve a straight cubic, nothing selected.
    virtual void Reset();
    bool IsChanged() const { return m_changed; }

    // --- Net predicates (MeshTopology.cpp) ---
    // Whether the line through the junction (row for right, column for down) may go: it lies
    // between two lines, or, with a free border, two more lines follow on one side.
    bool CanRemoveLine(const CMesh_Node* junction, int direction) const;
    // A junction with exactly two neighbours, on perpendicular sides.
    static bool IsCorner(const CMesh_Node* node);
    // A junction with at most one further junction on each of its four sides.
    static bool HasNoSecondJunction(const CMesh_Node* node);
    // Removes the row and the column through the junction, each when CanRemoveLine allows it.
    void RemoveNodeLines(CMesh_Node* junction);

    // --- Interactive editing (points in view client pixels; MeshEdit.cpp) ---
    // The rectangle the unit square covers in the view; empty disables hit tests and drawing.
    virtual CRect GetViewRect() const { return {}; }
    // The same rectangle in document pixels, where the transform quad lies.
    virtual CRect GetDocRect() const { return {}; }
    virtual bool IsEditable() const { return true; }
    // The mouse picks the item under it (the hot item, drawn in its hot look); a press runs
    // that item's press, drag and release (Escape, not an auto-repeat, cancels the press,
    // restoring every position without OnChanged); the release calls OnChanged when the net
    // changed. Delete deletes the selected nodes or the target's line, and is ignored while a
    // press is under way (the press's items name nodes the deletion could free). In quad mode
    // the keys go to the transform quad.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual int OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual int OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    virtual int OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    const CMesh_Item* GetHot() const { return m_hot.get(); }
    bool IsPressed() const { return m_pressed; }
    void BeginPress(UINT flags, CPoint point);
    void EndPress(UINT flags, CPoint point);
    void CancelPress();

    // --- Hit tests (MeshOperations.cpp) ---
    // The item under the point, never null: in quad mode the quad (or nothing); else the
    // target, a junction or selected control point, a point on a curve, or nothing.
    std::unique_ptr<CMesh_Item> HitTest(CPoint point) const;
    // The first junction in walk order, or selected control point when asked, within 4 pixels
    // of the point in x and y.
    std::unique_ptr<CMesh_Item> HitTestNode(CPoint point, bool selectedControls = false) const;
    // The nearest curve point within 4 pixels.
    std::unique_ptr<CMesh_ItemCurvePt> HitTestCurve(CPoint point) const;
    // The point inside a patch.
    std::unique_ptr<CMesh_ItemPatchPt> HitTestPatch(CPoint point) const;
    std::unique_ptr<CMesh_Item> HitTarget(CPoint point) const;
    std::unique_ptr<CMesh_Item> HitQuad(CPoint point) const;

    // --- Exclusive-or drawing (MeshDraw.cpp) ---
    // The context the feedback is drawn on; the base has none and draws nothing.
    virtual CDC* GetDC() { return nullptr; }
    virtual void ReleaseDC(CDC* /*dc*/) {}
    // Draws an item (or a group) in its normal or hot look; drawing it again erases it.
    void DrawItemXor(const CMesh_Item* item, bool hot);
    // Toggles the full display (BuildItemList) with the hot item in its hot look: once to
    // show the feedback, once more to hide it.
    void RedrawAll();
    // Every node, the tangents of control points, the curves right and down, the target and,
    // in quad mode, the quad.
    std::unique_ptr<CMesh_ItemGroup> BuildItemList();
    virtual void DrawBox(CDC* dc);
    virtual void DrawNode(CDC* dc, const CMesh_Node* node, bool hot);
    virtual void DrawCurve(CDC* dc, const CMesh_Node* node, int direction);
    virtual void DrawCurvePoint(CDC* dc, O2DDblPoint point, bool hot);
    virtual void DrawTangent(CDC* dc, const CMesh_Node* junction, const CMesh_Node* control);
    virtual void DrawTarget(CDC* dc, O2DDblPoint point, bool hot);

    // --- Selection ---
    // The item's selectable items (and the handle lines of their control points) take the
    // selection, redrawn.
    void SelectItems(const CMesh_Item& item, bool select);
    void DeselectAll();
    bool AnySelected() const;

    // --- Target, adding and deleting lines ---
    const CMesh_ItemTarget* GetTarget() const { return m_target.get(); }
    // A target exists and quad mode is off.
    bool HasTarget() const { return m_target && !m_quadMode; }
    // Deselects everything; the point (on a curve or in a patch) becomes the target.
    void SetTarget(std::unique_ptr<CMesh_ItemPt> point);
    void DropTarget();
    // The target moves to the patch point under the point, or goes.
    void UpdateTarget(CPoint point);
    // One line through a curve target, two crossing lines through a patch target.
    void InsertAtTarget();
    // A curve target's line goes when it may (a patch target just goes); otherwise every
    // selected junction that may go takes its row and column with it, and control points and
    // corners that must stay are deselected. CanDeleteSelected: whether anything would go.
    bool CanDeleteSelected() const;
    void DeleteSelected();

    // --- The transform quad (MeshDeform.cpp) ---
    bool IsQuadMode() const { return m_quadMode; }
    // On: the quad fits the selection and takes the mouse and the keys.
    void SetQuadMode(bool on);
    OUITransformQuad& GetQuad() { return *m_quad; }
    // The linear map from GetDocRect to GetViewRect.
    O2DLtGeneral DocToView() const;
    void SetQuadStart(const O2DDblQuad& start) { m_quadStart = start; }
    // The selection from its positions at the press, through the quad's change since the start.
    void ApplyQuadTransform();

    // --- Deforming the selection (MeshDeform.cpp) ---
    // The unit-space bounds of every curve from a node whose selection owner (the node for a
    // junction, the first junction beside it for a control point) is selected; inverted
    // (left 1e6, right -1e6) without a selected node.
    O2DDblRect GetSelectionBounds() const;
    // Keeps the positions a transform of the selection starts from.
    void BeginTransform();
    // Every node back at its position in the backup; nothing changed.
    void RestoreFromBackup();
    // Every node whose selection owner is selected takes its starting position mapped to
    // whole document pixels of docRect, transformed, rounded and mapped back. The changed
    // flag is set exactly when the transform is not the identity.
    void TransformSelection(const O2DLtBase& transform, const CRect& docRect);
    // Calls OnChanged when the transform changed positions.
    void EndTransform() { NotifyIfChanged(); }

    CMesh_Net& GetNet() { return m_net; }
    const CMesh_Net& GetNet() const { return m_net; }
    bool IsEmpty() const { return m_net.IsEmpty(); }
    int GetNodeCount() const { return int(m_net.AllNodes().size()); }
    // Same junction flags, positions, data and states, node by node in the all-node order.
    bool operator==(const CMesh& other) const;

    // Property form: a "Net" child list; a list without one leaves the mesh unchanged.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CMesh_Node* FindNode(CPoint point, bool selectedControls) const;
    void Hover(CPoint point);
    // Draws the hot item in the look it does not show, erasing the other.
    void SwitchHot();
    // A key message (system: with Alt held) in quad mode goes to the transform quad.
    int QuadKey(bool system, UINT key, UINT repeat, UINT flags);
    bool MayDelete(const CMesh_Node* node) const;
    void NotifyIfChanged();

    CMesh_Net m_net{this};
    bool m_pressed = false;
    bool m_moved = false;
    std::unique_ptr<CMesh_Item> m_hot;
    std::unique_ptr<CMesh_Item> m_dragItem;
    std::unique_ptr<CMesh_Item> m_dragDisplay;
    CPoint m_pressPoint;
    CPoint m_lastPoint; // where the mouse was last seen
    std::unique_ptr<CMesh_ItemTarget> m_target;
    bool m_quadMode = false;
    std::unique_ptr<OUITransformQuad> m_quad;
    O2DDblQuad m_quadStart{};
    CMesh_Net m_backup; // the positions when the press began
    bool m_changed = false;
};
