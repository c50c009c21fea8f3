#pragma once
// ColourSwatch: a small display swatch placed over a static of a dialog: one colour, or a
// horizontal gradient (owned) painted column by column, inside a one-pixel frame that is black
// when the swatch is the selected one of its row and white otherwise. Disabled, it is an
// empty button-face area. A left click reaches the parent as the static's BN_CLICKED.
#include "platform/kernel/Gradient.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

class ColourSwatch : public QWidget, public CWnd {
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    // Each repaints when the value changes.
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    // Takes the gradient over, dropping the previous one; null: the colour shows again.
    void SetGradient(Kernel::CGradientSolid* gradient);
    const Kernel::CGradientSolid* GetGradient() const { return m_gradient.get(); }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

    // The colour of client column x: the gradient's at (x - left) / (right - left), else the colour.
    COLORREF ColumnColour(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    COLORREF m_colour = 0;
    Kernel::CPtr<Kernel::CGradientSolid> m_gradient;
    bool m_selected = false;
};
