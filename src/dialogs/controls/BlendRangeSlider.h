#pragma once
// CBlendRangeSlider: the two-pair triangle slider of the layer options dialog. The parent hears
// WM_NOTIFY (code 1, the dragged handle after the header) on every move of a drag.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/Notify.h"
#include "src/dialogs/controls/BlendRange.h"

#include <QWidget>

class CDialog;

struct NMBLENDRANGE {
    NMHDR hdr;
    int handle = 0;
};

class CBlendRangeSlider : public QWidget, public CWnd {
public:
    explicit CBlendRangeSlider(QWidget* parent = nullptr);

    bool CreateFromPlaceholder(CDialog& dialog, UINT id);
    void SetValues(int blackLow, int blackHigh, int whiteLow, int whiteHigh);
    int GetValue(int handle) const { return m_range.GetValue(handle); }
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DragTo(int x, bool split);
    LRESULT OnThemeChanged(WPARAM, LPARAM);

    CBlendRange m_range;
    int m_active = -1;
    COLORREF m_background;
    DECLARE_MESSAGE_MAP()
};
