#pragma once
// CDlgView: the base of the preview views inside dialogs (filter previews, replace colour,
// crop). Mouse presses, releases and moves go to the current dialog tool; the tool's XOR
// feedback is hidden and shown by count, so that redrawing never leaves stale feedback: it
// starts hidden and needs one show before it is drawn.
#include "src/view/scroll/BaseScrollView.h"

// What a preview view asks of the current dialog tool; the dialog tools implement it.
class IDlgViewTool {
public:
    virtual ~IDlgViewTool() = default;
    // Draws the XOR feedback, so a second call erases it.
    virtual void DrawFeedback(class CDlgView& view) = 0;
    virtual void OnLButtonDown(UINT flags, CPoint point) = 0;
    virtual void OnLButtonUp(UINT flags, CPoint point) = 0;
    virtual void OnRButtonUp(UINT flags, CPoint point) = 0;
    virtual void OnMouseMove(UINT flags, CPoint point) = 0;
};

class CDlgView : public CBaseScrollView {
public:
    explicit CDlgView(QWidget* parent = nullptr) : CBaseScrollView(parent) {}

    // The current tool; null in this base, so views are subclasses that answer theirs.
    virtual IDlgViewTool* GetTool() const { return nullptr; }
    // Mode 1 does nothing while the feedback is hidden; otherwise the count goes up and the
    // feedback is erased when it was shown.
    void HideToolFeedback(int mode);
    // Mode 1 acts only at a count of exactly 1; otherwise the count goes down and the
    // feedback is drawn when it reaches 0.
    void ShowToolFeedback(int mode);
    int GetFeedbackMode() const { return m_feedbackMode; }
    int GetHideCount() const { return m_hideCount; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void DrawFeedback(int mode);

    int m_feedbackMode = 0;
    int m_hideCount = 1;
};
