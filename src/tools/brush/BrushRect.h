#pragma once
// CBrushRect: the tip preview of the brush tools' option bar. It shows the current tip's dab,
// no larger than the control, and a click opens the brush options dialog on a copy of the tip;
// on OK the tool's tip takes the edits and the bar hears the control's change (code 0x300).
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <functional>

class VirUVBrushTip;

class CBrushRect : public QWidget, public CWnd {
public:
    static constexpr WORD kTipChanged = 0x300;
    static constexpr int kSide = 20;

    // tip answers the tool's current tip (null: none).
    explicit CBrushRect(std::function<VirUVBrushTip*()> tip, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<VirUVBrushTip*()> m_tip;
};
