#pragma once
// CPathTransformMt: the Shape Edit Tool. A transform frame lies around the active path item
// in document pixels; dragging its handles moves, scales, rotates or skews the item, applied
// on release as one undoable path edit. Presses away from the frame select items as the Node
// Edit Tool does.
#include "platform/ui/view/OUITransformQuad.h"
#include "src/tools/vector/NodeMt.h"

class CPathTransformMt : public CNodeMt {
public:
    static constexpr int kModeOverFrame = 15;

    explicit CPathTransformMt(int commandId);

    const OUITransformQuad& GetFrame() const { return m_frame; }

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;
    bool OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags) override;
    bool OnSysModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags) override;

private:
    // The frame around the active path item, when there is one.
    void SetUpFrame();
    void ApplyFrame();
    // A key (system: with Alt held) goes to the frame while the pointer is over it.
    bool FrameKey(bool system, bool down, UINT key, UINT repeat, UINT keyFlags);

    OUITransformQuad m_frame;
    O2DDblQuad m_start;
    bool m_applying = false;
};
