#pragma once
// CColourSwatchWnd: the Colour tab's colour bar for quick picking: kind 0 a spectrum of hues
// across with lightness from white (top) to black (bottom), kind 1 a grey ramp, kind 2 a ramp
// from the first to the second colour. While a button drags over it the parent gets message
// 32868 (wParam the colour, lParam 0 left, 1 right); releasing the left or right button sets
// the foreground or background colour through its command.
#include "platform/ui/Wnd.h"

#include <QWidget>

class CColourSwatchWnd : public QWidget, public CWnd {
public:
    enum Kind { kRgbBar = 0, kGreyscaleBar = 1, kForegroundBackgroundBar = 2 };

    explicit CColourSwatchWnd(QWidget* parent = nullptr);

    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    void SetColours(COLORREF first, COLORREF second);
    // The colour under a point of the client area (clamped into it).
    COLORREF ColourAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Each channel of the first colour moved toward the second by step / steps.
    COLORREF Blend(int step, int steps) const;
    void Send(QPoint point, bool right);

    int m_kind = kRgbBar;
    COLORREF m_first = 0, m_second = 0xFFFFFF;
    bool m_leftDrag = false, m_rightDrag = false;
};
