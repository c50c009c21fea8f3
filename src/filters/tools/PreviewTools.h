#pragma once
// The tools of a filter dialog's preview window: the pan tool scrolls the preview by dragging
// (the window's default tool) and tells the window's parent once, at the release, that the
// visible area changed; the zoom tool zooms in by a click or a dragged rectangle and out by a
// right click (the window's tool while Alt is held). The window gives the tools its zoom and
// scroll operations through IPreviewToolView.
#include "src/view/toolbase/DlgTool.h"

#include <optional>

class IPreviewToolView : public IDlgToolWindow {
public:
    // The message the window's parent gets when the preview's visible area changed.
    static constexpr UINT kVisibleAreaChanged = 32888;

    // The zoom times scale / 100: ScaleByZoom(100) is the zoom in percent.
    virtual int ScaleByZoom(int scale) const = 0;
    // The zoom becomes numerator / denominator (1 is 100 %).
    virtual void SetZoom(int numerator, int denominator) = 0;
    virtual void CenterOnDocPoint(CPoint docPoint) = 0;
    // The zoom, times scale, at which the document rectangle fills the window.
    virtual int ScaleForFit(const CRect& docRect, int scale) const = 0;
    virtual void ZoomToRect(const CRect& docRect) = 0;
    // Moves the shown picture by the offset in window pixels; false when it could not move.
    virtual bool ScrollBy(CSize offset) = 0;
    virtual CPoint ViewToDoc(CPoint viewPoint) const = 0;
    virtual void RedrawNow() = 0;
    // Sends the message to the window's parent with the window's control id.
    virtual void NotifyParent(UINT message) = 0;
};

class CIPWTool : public CDlgTool {
public:
    explicit CIPWTool(IPreviewToolView* view) : m_view(view) {}
    IDlgToolWindow* GetWnd() const override { return m_view; }
    IPreviewToolView* GetPreviewWnd() const { return m_view; }

private:
    IPreviewToolView* m_view;
};

class CIPWPanTool : public CIPWTool {
public:
    using CIPWTool::CIPWTool;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void BeginTracking(UINT flags, CPoint point) override { BeginDragInMode(1, flags, point); }
    void OnBeginTrack() override { m_last = GetStartPoint(); }
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    CPoint m_last;
};

class CIPWZoomTool : public CIPWTool {
public:
    // A dragged rectangle narrower or lower than this counts as a click.
    static constexpr int kClickSize = 3;

    using CIPWTool::CIPWTool;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void BeginTracking(UINT flags, CPoint point) override { BeginDragInMode(1, flags, point); }
    void EndTrack(UINT flags) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void Draw(CDC* dc) override;

    // The zoom rectangle in window pixels while a drag shows one.
    std::optional<CRect> FeedbackRect() const;
    // The zooms a click steps through, in percent.
    static int NextZoomIn(int percent);
    static int NextZoomOut(int percent);
};
