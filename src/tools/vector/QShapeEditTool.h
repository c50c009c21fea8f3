#pragma once
// CQShapeEditTool: the node tool of quick-shape items. Every parameter of the active path
// item's shape is a handle on a track 7 view pixels outside one edge of the shape's
// rectangle; dragging it sets the parameter in proportion to its place on the track. The
// shape follows the drag; the whole drag is one undoable path edit, and Esc puts the shape
// back as it was at the press. Presses away from the handles select items as the Node Edit
// Tool does.
#include "src/tools/vector/NodeMt.h"

#include <memory>

class CPath;
class CQuickShapeItem;
class CTavrinView;

class CQShapeEditTool : public CNodeMt {
public:
    static constexpr int kModeOverHandle = 6;
    static constexpr int kModeDragging = 17;
    // Distance of a track from its edge, and the size of a handle's hit box, in view pixels.
    static constexpr int kTrackOffset = 7;
    static constexpr int kHandleHitSize = 9;

    explicit CQShapeEditTool(int commandId);
    ~CQShapeEditTool() override;

    // The ends of a parameter's track and its handle, in view pixels.
    CPoint GetTrackStart(int parameter) const;
    CPoint GetTrackEnd(int parameter) const;
    CPoint GetHandlePoint(int parameter, CPoint a, CPoint b) const;
    // The parameter whose handle box holds the view point, or -1.
    int HitTestHandle(CPoint point) const;
    // Sets the parameter, kept in its range; true when its value changed.
    bool SetParameter(int parameter, int value);
    // The value of the point P on the track from A to B along its major direction.
    bool DragParameter(int parameter, CPoint a, CPoint p, CPoint b);
    int GetHoveredHandle() const { return m_hovered; }

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void CancelTracking() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    CQuickShapeItem* ActiveItem() const;
    // The item's rectangle in view pixels; empty without a view or item.
    CRect ItemViewRect() const;

    int m_hovered = -1;
    CPoint m_handleStart;
    bool m_changed = false;
    std::unique_ptr<CPath> m_before;
};
