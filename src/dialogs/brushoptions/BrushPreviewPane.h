#pragma once
// CBrushPreviewPane: shows the stroke preview of a tip it does not own.
#include "platform/ui/Wnd.h"

#include <QWidget>

class VirUVBrushTip;

class CBrushPreviewPane : public QWidget, public CWnd {
public:
    explicit CBrushPreviewPane(QWidget* parent = nullptr) : QWidget(parent), CWnd(this) {}
    // Shows the tip (none: white) and draws again.
    void SetBrushTip(VirUVBrushTip* tip);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VirUVBrushTip* m_tip = nullptr;
};
