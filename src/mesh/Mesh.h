#pragma once
// CMesh: the mesh-warp net stored with a layer, a grid of nodes in the unit square (x to the
// right, y downwards) joined by straight or cubic curves; every cell is a patch. Subclasses
// render (CScanMesh) and warp; the virtual operations below are their customisation points.
#include "src/mesh/MeshNet.h"
#include "src/mesh/MeshHit.h"
#include "src/mesh/MeshTarget.h"

#include "platform/geom2d/O2DTransform.h"

#include <optional>

class CMesh : public CObject, public IPropHandler {
    DECLARE_SERIAL(CMesh)
public:
    CMesh() = default;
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
    // After a line was removed: the target may name a removed node and goes.
    virtual void ClearSelection()
    {
        m_target.reset();
        m_hot = {};
    }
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

    // --- Interactive editing (points in view client pixels) ---
    // The rectangle the unit square covers in the view; empty disables hit tests.
    virtual CRect GetViewRect() const { return {}; }
    virtual bool IsEditable() const { return true; }
    // A press picks, in this order, the target, a junction or selected control point, a point
    // on a curve, or empty space. A junction is selected (Shift toggles) and drags every
    // selected junction with its handles; a control point drags alone; a curve point drags
    // the curve's handles so that the point follows the cursor; empty space drags a band that
    // selects the junctions inside it (Shift keeps the old selection). Clicks without a drag
    // set the target on a curve point or in the patch under empty space, or insert lines at
    // the target. The release calls OnChanged when the net changed. Escape (not an
    // auto-repeat) cancels the press, restoring every position without OnChanged; Delete
    // deletes the selected nodes or the target's line, and is ignored while a press is under
    // way.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags);
    // The first junction in walk order, or selected control point when asked, within 4 pixels
    // of the point in x and y.
    CMesh_Node* HitTestNode(CPoint point, bool selectedControls = false) const;
    // The nearest curve point within 4 pixels, as a target on that curve.
    std::optional<CMesh_Target> HitTestCurve(CPoint point) const;
    // The point inside a patch, as a target in that patch.
    std::optional<CMesh_Target> HitTestPatch(CPoint point) const;
    // What a press at the point would pick: the target, a junction or selected control point,
    // a curve point, or nothing (nothing too without a view rectangle).
    CMesh_Hit HitTest(CPoint point) const;
    // The item under the pointer, which the owner draws in its hot look; dropped whenever lines
    // are inserted or removed.
    const CMesh_Hit& GetHot() const { return m_hot; }
    void SetHot(const CMesh_Hit& hot) { m_hot = hot; }
    bool IsPressed() const { return m_pressed; }
    // The band being dragged, in view pixels, while there is one.
    std::optional<CRect> GetBand() const;
    void DeselectAll();
    // A junction with the control points of its curves (when deselecting, not those of curves
    // whose far junction stays selected).
    void SelectJunction(CMesh_Node* junction, bool select);
    bool AnySelected() const;

    // --- Target, adding and deleting lines ---
    const CMesh_Target* GetTarget() const { return m_target ? &*m_target : nullptr; }
    void SetTarget(const CMesh_Target& target);
    void DropTarget() { m_target.reset(); }
    // Deselects everything and puts the target at the patch point under the point, if any.
    void UpdateTarget(CPoint point);
    // One line through a curve target, two crossing lines through a patch target.
    void InsertAtTarget();
    // A curve target's line goes when it may (a patch target just goes); otherwise every
    // selected junction that may go takes its row and column with it, and control points and
    // corners that must stay are deselected. CanDeleteSelected: whether anything would go.
    bool CanDeleteSelected() const;
    void DeleteSelected();

    // --- Deforming the selection (MeshDeform.cpp) ---
    // The unit-space bounds of every curve from a node whose selection owner (the node for a
    // junction, the first junction beside it for a control point) is selected; inverted
    // (left 1e6, right -1e6) without a selected node.
    O2DDblRect GetSelectionBounds() const;
    // Keeps the positions a transform of the selection starts from.
    void BeginTransform();
    // Every node whose selection owner is selected takes its starting position mapped to
    // whole document pixels of docRect, transformed, rounded and mapped back. The changed
    // flag is set exactly when the transform is not the identity.
    void TransformSelection(const O2DLtBase& transform, const CRect& docRect);
    // Calls OnChanged when the transform changed positions.
    void EndTransform() { NotifyIfChanged(); }
    // Every node back where the transform started; nothing changed.
    void CancelTransform();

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
    enum class Press { Nodes, CurvePoint, Band, Target };
    O2DDblPoint ToUnit(CPoint offset) const;
    bool HitsTarget(CPoint point) const;
    void PressNode(UINT flags, CMesh_Node* node);
    bool MayDelete(const CMesh_Node* node) const;
    void DragCurvePoint(O2DDblPoint offset);
    void SelectBand(UINT flags);
    void CancelPress();
    void NotifyIfChanged();

    CMesh_Net m_net{this};
    CMesh_Net m_backup; // the positions when the press began
    std::optional<CMesh_Target> m_target;
    CMesh_Hit m_hot;
    Press m_press = Press::Nodes;
    std::vector<CMesh_Node*> m_dragged;
    std::vector<O2DDblPoint> m_dragStarts;
    std::optional<CMesh_Target> m_curvePoint; // the curve point pressed
    CPoint m_pressPoint, m_bandEnd;
    bool m_pressed = false;
    bool m_moved = false;
    bool m_changed = false;
};
