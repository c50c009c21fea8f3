#pragma once
// CRulerMt: drags guides out of the rulers, moves guides and deletes those dropped off the
// canvas, and drags the rulers' origin out of the corner box. It has no button: a press in a
// ruler, in the corner box or (from the move tool) on a guide makes it current for that one
// drag, and when the drag ends or is cancelled the previous tool is current again.
#include "platform/geom2d/O2DTypes.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/RulerDrag.h"

class CGuides;
class CTavrinView;

class CRulerMt : public CBaseMt, public IRulerDrag {
public:
    static constexpr int kModeNewGuide = 15;
    static constexpr int kModeMoveGuide = 16;
    static constexpr int kModeOrigin = 17;

    explicit CRulerMt(int commandId);

    // --- IRulerDrag ---
    void BeginNewGuide(bool vertical, UINT flags, CPoint point) override;
    void BeginOriginDrag(UINT flags, CPoint point) override;
    // A press on a guide that the move tool found: moves the guide under the point.
    void BeginGuideMove(bool vertical, UINT flags, CPoint point);

    bool GetStatusText(std::string& text) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void DrawFeedback(CDC* dc) override;
    bool CanMakePreset() const override { return false; }

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;

private:
    // Makes the tool current and starts the drag in the mode.
    void BeginDrag(int mode, UINT flags, CPoint point);
    bool IsGuideMode() const { return GetMode() == kModeNewGuide || GetMode() == kModeMoveGuide; }
    // Whether the position lies on the canvas across the guide's direction (right and bottom
    // edges outside).
    bool IsOnCanvas(const CTavrinView& view) const;
    double GuideCoordinate() const { return m_vertical ? m_position.x : m_position.y; }
    void EndGuideDrag(CTavrinView& view);
    void EndOriginDrag(CTavrinView& view, UINT flags);

    bool m_vertical = false;
    O2DDblPoint m_position;
    // The document's list for the orientation while the position is on the canvas, else null.
    CGuides* m_target = nullptr;
    O2DDblPoint m_start;
    CGuides* m_hitList = nullptr;
    int m_hitIndex = -1;
};
