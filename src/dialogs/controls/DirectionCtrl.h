#pragma once
// OUIDirectionCtrl: the eight-way direction picker (the light direction of the texture
// filter): eight pictures on an ellipse, the chosen one highlighted, picked by clicking or
// dragging round the centre. The parent hears WM_COMMAND (code 0) when the button is released.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

class OUIDirectionCtrl : public QWidget, public CWnd {
public:
    explicit OUIDirectionCtrl(QWidget* parent = nullptr);

    // Two strips of eight 16 by 16 pictures: normal and selected; magenta is transparent.
    void LoadImages(const QImage& normal, const QImage& selected);

    int m_direction = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void TakeDirection(const QPointF& point);

    bool m_tracking = false;
    QImage m_normal;
    QImage m_selected;
};

// OUIHSVBarWnd: the colour strip of the hue/saturation and replace-colour dialogs: the hue
// spectrum as the current adjustment changes it, a colour table, or one uniform colour. Mouse
// moves over it reach the parent as WM_MOUSEMOVE with the point in the bar's coordinates.
constexpr UINT WM_MOUSEMOVE = 0x0200;

class OUIHSVBarWnd : public QWidget, public CWnd {
public:
    explicit OUIHSVBarWnd(QWidget* parent = nullptr);

    // The hue (brought into 0 .. 360) and the saturation and lightness adjustments (-100 .. 100).
    void SetHsl(int hue, double saturation, double lightness);
    int GetHue() const { return m_hue; }
    // The colour (0x00BBGGRR) of a column of the bar.
    COLORREF ColumnColour(int column) const;

    bool m_uniform = false;
    const COLORREF* m_colourTable = nullptr; // 360 colours, or null; the owner's

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_hue = 0;
    double m_saturation = 1;
    double m_lightness = 0.5;
};
