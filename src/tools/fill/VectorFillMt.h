#pragma once
// CVectorFillMt: edits the gradient axis of the active vector layer's fill on the canvas.
// Dragging on the layer sets a new axis from the press to the current point; dragging one of
// the two axis handles moves that end. Every step of the drag gives the layer the edited fill
// through the layer fill command, and the whole drag is one "Edit Fill" undo step; Esc puts
// the fill back and leaves no step.
#include "src/view/toolbase/BaseMt.h"

#include <string>

#include <memory>
#include <vector>

class CFill;
class CmdSession;
class CVectorLayer;

class CVectorFillMt : public CBaseMt {
public:
    static constexpr int kModeNewAxis = 2;
    static constexpr int kModeOverHandle = 6;
    static constexpr int kModeDraggingHandle = 15;

    explicit CVectorFillMt(int commandId);
    ~CVectorFillMt() override;

    // The handle squares in view pixels, the start's first: 10 by 10 with large, else 8 by 8;
    // none unless the active layer is a vector layer.
    std::vector<CRect> GetHandleRects(bool large) const;
    // 0 the start handle, 1 the end handle, -1 none; the end handle wins where they overlap.
    int HitTestHandles(CPoint viewPoint) const;

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Gives the active layer a clone of the edited fill; open runs it in a transaction of
    // its own (nested in the held one).
    void ApplyEditedFill(bool open);
    void EndEdit(bool abandon);

    CPoint m_axisStart;
    CPoint m_axisEnd;
    int m_handle = -1;
    std::unique_ptr<CmdSession> m_session;
    std::unique_ptr<CFill> m_editedFill;
    // The layer's fill when the drag started, given back by Esc.
    std::unique_ptr<CFill> m_originalFill;
};

// The active document's active layer when it is a vector layer.
CVectorLayer* ActiveVectorLayer();
// Gives the active vector layer the fill through the layer fill command, as one undo step, or
// with open false as part of the transaction already open; false when no command ran.
bool RunVectorFillCommand(std::unique_ptr<CFill> fill, bool open = true);
