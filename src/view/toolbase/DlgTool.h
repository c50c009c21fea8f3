#pragma once
// CDlgTool: the base of the small tools that act inside a dialog's preview window (pan, zoom,
// colour picker, cursor read-out, crop rectangle). It repeats the document tools' tracking in
// a reduced form for the preview window: the window holds one current tool, routes its mouse
// messages to it and counts the hiding of its feedback as the tool manager does for the
// document tools; the window draws the current tool's feedback (Draw) in its paint pass while
// the count is 0. No tool manager, no context toolbar, no timers, one key-down hook.
#include "platform/win/Geometry.h"

#include <Qt>

class CDC;
class CWnd;

// What a dialog tool needs of its preview window; the preview window implements it.
class IDlgToolWindow {
public:
    virtual ~IDlgToolWindow() = default;
    // The window itself, for capture and redrawing.
    virtual CWnd& GetToolWindow() = 0;
    // Counted: only the outermost pair redraws the feedback.
    virtual void HideToolFeedback(int mode) = 0;
    virtual void ShowToolFeedback(int mode) = 0;
    virtual int GetToolFeedbackHideCount() const = 0;
};

class CDlgTool {
public:
    CDlgTool() = default;
    virtual ~CDlgTool() = default;
    CDlgTool(const CDlgTool&) = delete;
    CDlgTool& operator=(const CDlgTool&) = delete;

    // The preview window the tool works in; null: the tool draws and tracks nothing.
    virtual IDlgToolWindow* GetWnd() const { return nullptr; }
    virtual bool GetCursor(Qt::CursorShape& cursor);
    // Draws the feedback on the window's paint DC.
    virtual void Draw(CDC* /*dc*/) {}
    // Has the window redraw the feedback.
    virtual void DrawFeedback();
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT /*flags*/, CPoint) {}
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnMouseLeave() {}
    virtual bool OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*keyFlags*/) { return false; }
    virtual void OnHover(UINT /*flags*/, CPoint) {}
    // A press starts a drag: subclasses call BeginDragInMode.
    virtual void BeginTracking(UINT /*flags*/, CPoint) {}
    virtual void OnBeginTrack() {}
    virtual void Track(UINT /*flags*/) {}
    virtual void EndTrack(UINT /*flags*/) {}
    virtual void OnEndTrack() {}
    virtual void HideFeedback();
    virtual void ShowFeedback();

    int GetMode() const { return m_mode; }
    bool IsTracking() const { return m_tracking != 0; }
    CPoint GetStartPoint() const { return m_startPoint; }
    CPoint GetCurrentPoint() const { return m_currentPoint; }
    // The rectangle from the start to the current point, normalised only when asked.
    void GetDragRect(CRect& rect, bool normalise) const;
    // Whether the window's feedback is hidden.
    bool IsFeedbackHidden() const;

protected:
    void SetMode(int mode) { m_mode = mode; }
    void BeginDragInMode(int mode, UINT flags, CPoint point);
    // Nothing without a window: the capture needs one.
    void StartTracking(UINT flags, CPoint point);
    void EndTracking(UINT flags, CPoint point);

private:
    int m_mode = 0;
    int m_tracking = 0;
    CPoint m_startPoint;
    CPoint m_currentPoint;
};
