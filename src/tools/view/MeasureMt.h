#pragma once
// CMeasureMt: draws a line on the document to read its length and angle in the status bar.
// The line belongs to the view (each view keeps one); its ends can be grabbed and moved, or
// the whole line dragged. Shift keeps a new line to multiples of 45°. Esc while dragging
// keeps the view's previous line; Esc while idle removes it.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/BaseMt.h"

class CMeasureMt : public CBaseMt {
public:
    // Hover modes: over the line, its start, its end; drag modes: a new line, the whole
    // line, the start, the end.
    static constexpr int kModeNewLine = 2;
    static constexpr int kModeOverLine = 15;
    static constexpr int kModeOverStart = 16;
    static constexpr int kModeOverEnd = 17;
    static constexpr int kModeMoveLine = 18;
    static constexpr int kModeMoveStart = 19;
    static constexpr int kModeMoveEnd = 20;
    // The Shift constraint, hundredths of a degree.
    static constexpr int kAngleStep = 4500;

    explicit CMeasureMt(int commandId) : CBaseMt(commandId) {}

    // The ends being edited, document pixels.
    CPoint GetStart() const { return m_start; }
    CPoint GetEnd() const { return m_end; }
    void ClearLine() { m_start = m_end = CPoint(); }
    // The angle shown for a line, hundredths of a degree counter-clockwise from the right,
    // 0 to 35999; 0 for a line without length.
    static int ShownAngle(CPoint start, CPoint end);

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void CancelTracking() override;
    void OnActivate() override {}
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    int HitTest(CPoint viewPoint) const;

    CPoint m_start;
    CPoint m_end;
    CPoint m_lastPoint;
};

// CMeasureCt: clears the measure tool's line being edited when the document changes
// (hints 0, 1 and 4). It has no commands.
class CMeasureCt : public CBaseCt {
public:
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
};
