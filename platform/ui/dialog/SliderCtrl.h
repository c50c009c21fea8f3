#pragma once
// CSliderCtrl: the framework's trackbar. It keeps a position in a range, page and line sizes
// and the geometry of its channel and thumb; the mouse and the keys move it, and every move is
// posted to the parent as WM_HSCROLL with (position << 16) | code and the slider in lParam.
// A press on the channel jumps to the point and tracks (code 5 while it moves, 5 and then 4
// on release); Page Up/Down, the arrows, Home and End step (codes 0, 1 and 4), and releasing
// one of them posts 8.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/ScrollCodes.h"

#include <QWidget>

class QPainter;

class CSliderCtrl : public QWidget, public CWnd {
public:
    explicit CSliderCtrl(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum, bool redraw = false);
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    // Clamped to the range.
    void SetPos(int position);
    int GetPos() const { return m_pos; }
    void SetPageSize(int size) { m_page = size; }
    int GetPageSize() const { return m_page; }
    void SetLineSize(int size) { m_line = size; }
    int GetLineSize() const { return m_line; }

    CRect GetChannelRect() const;
    // The thumb's rectangle at the current position.
    virtual CRect GetThumbRect() const;
    // The position under a horizontal client coordinate; the minimum when the channel has no width.
    int PositionFromX(int x) const;
    bool IsTracking() const { return m_tracking; }

protected:
    // Posts WM_HSCROLL with the current position.
    void PostScroll(WORD code);
    // Paints the slider into the painter (the client area).
    virtual void Paint(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_page = 20;
    int m_line = 1;
    bool m_tracking = false;
};
