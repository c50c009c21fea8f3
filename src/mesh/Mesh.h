#pragma once
// CMesh: the mesh-warp net stored with a layer, a grid of nodes in the unit square (x to the
// right, y downwards) joined by straight or cubic curves; every cell is a patch. Subclasses
// render (CScanMesh) and warp; the virtual operations below are their customisation points.
#include "src/mesh/MeshNet.h"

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

    // --- Interactive editing (points in view client pixels) ---
    // The rectangle the unit square covers in the view; empty disables hit tests.
    virtual CRect GetViewRect() const { return {}; }
    virtual bool IsEditable() const { return true; }
    // A press on a junction selects it (Shift toggles) and drags every selected junction with
    // its handles; the release calls OnChanged when positions changed. Escape (not an
    // auto-repeat) cancels the press, restoring every position without OnChanged.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags);
    // The first junction in walk order within 4 pixels of the point in x and y.
    CMesh_Node* HitTestNode(CPoint point) const;
    bool IsPressed() const { return m_pressed; }
    void DeselectAll();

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
    O2DDblPoint ToUnit(CPoint offset) const;
    void CancelPress();

    CMesh_Net m_net{this};
    CMesh_Net m_backup; // the positions when the press began
    std::vector<CMesh_Node*> m_dragged;
    std::vector<O2DDblPoint> m_dragStarts;
    CPoint m_pressPoint;
    bool m_pressed = false;
    bool m_moved = false;
    bool m_changed = false;
};
