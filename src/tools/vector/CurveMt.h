#pragma once
// CCurveMt: the Pen tool. Each press places a node and a drag pulls out its handle, the
// opposite handle mirroring it. The second node makes a new curve item routed as the shape
// tool routes its items; each further node appends a segment to that item as one path edit;
// a node placed on the outline's first node closes it. A press on an end of the selected open
// curve continues it from that end.
#include "src/tools/vector/ShapeMt.h"

#include <functional>

class CPath;
class O2DCurve;

class CCurveMt : public CShapeMt {
public:
    // Placing a node of a new outline, before the first node of the selected curve, after its
    // last node, and the closing node.
    static constexpr int kModeNewOutline = 15;
    static constexpr int kModePrepend = 16;
    static constexpr int kModeAppend = 17;
    static constexpr int kModeClose = 18;
    // The end boxes around the selected curve's ends, in view pixels.
    static constexpr int kEndBoxSize = 6;

    explicit CCurveMt(int commandId);

    int GetClicks() const { return m_clicks; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject) override;
    void DrawFeedback(CDC* dc) override;
    std::string GetDefaultKey() const override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    // The mode and combine buttons; the pen draws no pixels.
    void FillContextToolbar() override { AddModeControls(false); }

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    // The curve of the active path item when it is an open curve, else null.
    O2DCurve* SelectedOpenCurve() const;
    void Reset();

    int m_hoveredEnd = -1;
    int m_clicks = 0;
    int m_lastState = 0;
    CPoint m_segmentStart;
    CPoint m_startHandle;
    CPoint m_dragHandle;
    CPoint m_mirrorHandle;
    CPoint m_newNode;
    bool m_busy = false;
};
