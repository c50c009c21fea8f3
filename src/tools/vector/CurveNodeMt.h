#pragma once
// CCurveNodeMt: the node tool of curve items. It drags the nodes, the selected node's control
// handles and curved segments of the active path item's curve, joins the ends of an open
// outline when one end is dropped on the other, inserts a node by double-click, and deletes
// the selected node, straightens the segment after it or sets its corner kind. Each change is
// one undoable path edit.
#include "src/tools/vector/NodeMt.h"

#include "platform/geom2d/O2DCurve.h"

#include <vector>

class CCurveItem;

class CCurveNodeMt : public CNodeMt {
public:
    static constexpr int kModeOverNode = 6;
    static constexpr int kModeOverCurve = 12;
    static constexpr int kModeOverHandle = 15;
    static constexpr int kModeDragNode = 16;
    static constexpr int kModeDragHandle = 17;
    static constexpr int kModeDragCurve = 20;
    static constexpr int kModeOverLine = 21;
    // Hit boxes (view pixels) and the segment tolerance.
    static constexpr int kNodeHitSize = 8;
    static constexpr int kHandleHitSize = 7;
    static constexpr int kBoxDrawSize = 6;
    static constexpr double kSegmentTolerance = 6.0;
    // The context bar's commands.
    static constexpr int kDeleteNode = 1662;
    static constexpr int kStraightenLine = 1663;
    static constexpr int kSharpCorner = 1664;
    static constexpr int kSmoothCorner = 1665;
    static constexpr int kSymmetricCorner = 1666;

    explicit CCurveNodeMt(int commandId);

    // The selected node of the selected curve, -1 when none or outside that curve.
    int GetSelectedNode() const;
    void SetSelectedNode(int node) { m_selectedNode = node; }
    // The bar's operations on the selected node; false when nothing was done.
    bool DeleteNode();
    bool StraightenSegment();
    bool SetCornerKind(int kind);
    // Moves the copy's segment from start so that its point at parameter t moves by the
    // offset: the control points move by a u and a t with a = offset / (3 t u (t² + u²)).
    static void BendSegment(O2DCurve& curve, int start, float t, CSize offset);

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnDoubleClickAction(CPoint point) override;

private:
    CCurveItem* SelectedItem() const;
    O2DCurve* SelectedCurve() const;
    CPoint ToView(CPoint itemPoint) const;
    // A view point in item coordinates, snapped in document pixels when asked.
    O2DDblPoint ToItem(CPoint viewPoint, bool snap) const;
    double ItemTolerance() const;
    // The node or handle (index in the curve) whose hit box holds the view point, or -1.
    int HitNode(CPoint point) const;
    int HitHandle(CPoint point) const;
    // Whether the dragged end node, dropped at the point, lands on the other end.
    bool IsDroppedOnOtherEnd(CPoint point) const;
    void DrawHandles(CDC* dc, const O2DCurve& curve) const;

    int m_segmentStartInCopy = -1;
    int m_selectedNode = -1;
    int m_hoveredSegment = -1;
    int m_draggedNodeInCopy = -1;
    int m_draggedHandleInCopy = -1;
    int m_draggedHandle = -1;
    O2DCurve m_copy;
    std::vector<int> m_map;
    CPoint m_lastDrag;
    float m_grabParameter = 0;
};
