#pragma once
// FlexiDlgButton: the UI drawing library's image button for panes. It shows one cell of an
// image strip (cells of equal width, left to right: normal, then disabled when the strip has
// a second cell) and can stay pressed, like a toggle.
#include "platform/ui/dialog/DialogControls.h"

#include <QImage>

class FlexiDlgButton : public CButton {
public:
    explicit FlexiDlgButton(QWidget* parent = nullptr);

    // The strip and its cell width (below 1: one cell as wide as the strip).
    void SetImages(const QImage& strip, int cellWidth);
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_strip;
    int m_cellWidth = 0;
    bool m_pressed = false;
};
