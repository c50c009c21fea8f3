#pragma once
// CLevelsSlider: the triangle handles of the levels dialogs (input black, grey and white;
// output black and white). CRangeBar: the colour-range bar of the hue/saturation dialogs with
// four markers over a circular range. Both tell their parent of every drag step with WM_NOTIFY
// (code 1): the slider the dragged handle's index after the header, the bar its four values.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/Notify.h"
#include "src/dialogs/controls/LevelsHandles.h"

#include <QWidget>

struct NMLEVELSSLIDER {
    NMHDR hdr;
    int handle = 0;
};

struct NMRANGEBAR {
    NMHDR hdr;
    int values[4] = {};
};

class CLevelsSlider : public QWidget, public CWnd {
public:
    explicit CLevelsSlider(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum) { m_handles.SetRange(minimum, maximum); }
    void AddHandle(int value, COLORREF colour) { m_handles.AddHandle(value, colour); }
    void SetHandleValue(int index, int value);
    int GetHandleValue(int index) const { return m_handles.GetHandles().at(size_t(index)).value; }
    void SetThemedBackground(bool on);
    virtual COLORREF GetBkColour() const { return m_background; }
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DragTo(int x);
    void UpdateBackground();
    LRESULT OnThemeChanged(WPARAM, LPARAM);

    CLevelsHandles m_handles;
    int m_active = -1;
    bool m_themedBackground = false;
    COLORREF m_background;
    DECLARE_MESSAGE_MAP()
};

class CRangeBar : public QWidget, public CWnd {
public:
    explicit CRangeBar(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum) { m_values.SetRange(minimum, maximum); }
    void SetValues(int a, int b, int c, int d);
    void ShowSpans(bool show) { m_showSpans = show; }
    const CRangeValues& GetValues() const { return m_values; }
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Notify();

    CRangeValues m_values;
    bool m_showSpans = false;
    CRangeValues::Hover m_hover = CRangeValues::Hover::None;
    int m_hoverIndex = 0;
    bool m_dragging = false;
    int m_lastX = 0;
};
