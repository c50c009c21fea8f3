#pragma once
// CSliceMt: the Slice Tool. A press away from the slice lines places a new line where it is
// released: horizontal, or vertical with Shift. A press on a line drags it; dropped outside
// the image it is deleted. A right click edits the link of the cell under the pointer. The
// slice lines are drawn while the tool is current; a dragged line shows at both places.
#include "src/view/toolbase/BaseMt.h"

class CCmd;
class CTavrinDoc;
class CTavrinView;

class CSliceMt : public CBaseMt {
public:
    static constexpr int kModeOverHorizontal = 15;
    static constexpr int kModeDragHorizontal = 16;
    static constexpr int kModeNewHorizontal = 17;
    static constexpr int kModeOverVertical = 18;
    static constexpr int kModeDragVertical = 19;
    static constexpr int kModeNewVertical = 20;
    // How near (view pixels) the pointer must be to a line.
    static constexpr int kHitTolerance = 4;

    explicit CSliceMt(int commandId) : CBaseMt(commandId) {}

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

    // The cell (row, column) holding a document point: the first whose rectangle (left and
    // top inclusive) holds it, walking rows from the top and columns from the left; the last
    // cell for a point in none.
    static CPoint CellAt(const CTavrinDoc& document, CPoint point);

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    bool IsVerticalMode() const { return GetMode() >= kModeOverVertical && GetMode() <= kModeNewVertical; }
    bool IsDragMode() const;
    // Runs a command on the active document as one undo step and redraws the lines.
    void RunSliceCommand(CTavrinDoc& document, CCmd* command);

    CPoint m_press;
    CPoint m_current;
    int m_hitIndex = -1;
    bool m_shift = false;
};
