#pragma once
// The print layout view's tools. CPrintLayoutTool turns mouse and key messages into a
// tracking protocol (hover, button down, begin, track, end, cancel) with mouse capture;
// CPrintSelectTool selects pictures, moves them, sizes them by eight handles, copies them
// with Ctrl, nudges them with the arrow keys and deletes them with Delete.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <Qt>

class CLayoutPicture;
class CPrintLayoutView;
class QPainter;

class CPrintLayoutTool {
public:
    enum State { Idle = 0, OverPicture = 1, OverHandle = 2, Moving = 3, Resizing = 4 };
    // Key flags of the mouse messages.
    static constexpr UINT kShift = 0x4;
    static constexpr UINT kCtrl = 0x8;

    explicit CPrintLayoutTool(CPrintLayoutView& view) : m_view(view) {}
    virtual ~CPrintLayoutTool() = default;

    virtual Qt::CursorShape GetCursor() const { return Qt::ArrowCursor; }
    virtual void DrawFeedback(QPainter&) const {}
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // Arrow keys nudge the selected picture by repeat view pixels; Delete removes it.
    virtual void OnKeyDown(int key, int repeat) = 0;
    // Ends a drag, putting back what it changed.
    void CancelTracking();

    int GetState() const { return m_state; }
    bool IsTracking() const { return m_tracking; }

protected:
    virtual void OnHover(UINT flags, CPoint point) = 0;
    virtual void OnButtonDown(UINT flags, CPoint point) = 0;
    // A move of the mouse while the button is held before a drag began.
    virtual void OnPressMove(UINT, CPoint) {}
    virtual void OnBeginTrack() {}
    virtual void Track(UINT flags) = 0;
    virtual void OnEndTrack(UINT) {}
    virtual void OnCancelTrack() {}

    void StartTrack(int state, UINT flags, CPoint point);
    void SetState(int state) { m_state = state; }

    CPrintLayoutView& m_view;
    CPoint m_start;
    CPoint m_current;
    bool m_pressed = false; // the button is down and no drag began

private:
    void EndTracking(UINT flags, CPoint point);

    int m_state = Idle;
    bool m_tracking = false;
};

class CPrintSelectTool : public CPrintLayoutTool {
public:
    static constexpr int kHandleHit = 8;
    static constexpr int kHandleDrawn = 6;

    using CPrintLayoutTool::CPrintLayoutTool;

    Qt::CursorShape GetCursor() const override;
    void DrawFeedback(QPainter& painter) const override;
    void OnKeyDown(int key, int repeat) override;
    // The square of handle 0 to 7 (clockwise from the top-left) of the selected picture, in
    // view pixels, for hit testing (8 pixels) or drawing (6).
    CRect GetHandleRect(int handle, int size) const;
    int GetHandle() const { return m_handle; }

protected:
    void OnHover(UINT flags, CPoint point) override;
    void OnButtonDown(UINT flags, CPoint point) override;
    void OnPressMove(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void OnEndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    bool SelectAt(UINT flags, CPoint point);
    // Whether the selected picture may be moved in the layout's mode.
    bool CanMove() const;
    void Move(CSize offset, UINT flags);
    void Resize(CSize offset, UINT flags);
    void Restore();

    int m_handle = -1;
    UINT m_pressFlags = 0;
    CRect m_pageRect;
    O2DLtGeneral m_savedTransform;
    O2DLtGeneral m_savedScale;
    CRect m_savedFrame;
};
