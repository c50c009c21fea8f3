#pragma once
// CBaseSelectionMt: the base of the mouse tools that make a pixel selection. It keeps the
// combine mode chosen on the bar, with Shift (add), Alt (subtract) and both (intersect)
// overriding it at the moment it is read; it shows whether the pointer is over the selection
// (mode 3, where Ctrl hands the input to the move tool); a press there without a combine
// mode drags the selection's outline (mode 10) as one "Move Selection" step that Esc takes
// back, and dragged out of the view the outline goes to another document's view that takes
// the drop, leaving this one's where it was; and a right click over a selection gives the "LassoTool" menu. Subclasses draw their
// shape in mode 2 and pass every other mode to these steps.
#include "src/view/toolbase/BaseMt.h"

#include "platform/kernel/RefCount.h"

class CCmd;
class CTavrinView;

// A view point of the active view in document pixels, each coordinate floored.
CPoint ViewToDocPixel(CPoint viewPoint);

class CBaseSelectionMt : public CBaseMt {
public:
    enum CombineMode { kNew = 0, kAdd = 1, kSubtract = 2, kIntersect = 3 };
    static constexpr int kModeShape = 2;
    static constexpr int kModeOverSelection = 3;
    static constexpr int kModeDragOutline = 10;
    static constexpr int kModeClose = 18;

    explicit CBaseSelectionMt(int commandId) : CBaseMt(commandId) {}
    CBaseSelectionMt() = default;

    bool IsSelectionTool() const override { return true; }
    // The combine mode in effect now: Shift and Alt held give intersect, Shift add, Alt
    // subtract, neither the stored mode.
    int GetCombineMode() const;
    int GetStoredCombineMode() const { return m_combineMode; }
    void SetCombineMode(int mode) { m_combineMode = mode; }

    // While the outline is dragged: its bounds.
    bool GetStatusText(std::string& text) override;
    // "LassoTool" over a document with a selection; the view's own menu otherwise.
    std::optional<std::string> GetContextMenu() const override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;
    void OnEndTrack() override;
    // Shift and Alt only refresh the cursor and prompt.
    bool OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags) override;

    static CPoint ToDocPixel(CPoint viewPoint) { return ViewToDocPixel(viewPoint); }
    static bool IsOverSelection(CPoint viewPoint);
    // A document rectangle placed relative to the rulers' origin, as the prompt shows it.
    static std::string FormatRectPrompt(CRect rect);
    // The combine-mode cursor (add, subtract, intersect), or the given one for new.
    Qt::CursorShape CombineCursor(Qt::CursorShape plain) const;

private:
    void MoveOutlineTo(CPoint topLeft, bool record) const;
    void DragOutlineOut(CTavrinView& view);

    int m_combineMode = kNew;
    CPoint m_dragOrigin;
    CPoint m_dragStart;
};
