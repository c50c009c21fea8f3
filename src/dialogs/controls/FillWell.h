#pragma once
// CFillWell: what the fill well holds and shows, without a window. It owns a copy of the fill
// its owner set, takes the colours and gradients the user picks (answering whether the fill
// changed) and draws the fill: a solid colour in a black frame, or a gradient's ramp from left
// to right over a checkerboard of 4-pixel squares. Bitmap fills are kept but never drawn.
#include "src/drawingengine/viruv/Fill.h"

#include <QImage>

#include <memory>

class CFillWell {
public:
    // Keeps a clone of the fill; null clears it.
    void SetFill(const CFill* fill);
    const CFill* GetFill() const { return m_fill.get(); }
    bool IsSolid() const;
    bool IsGradient() const;

    // A picked colour (0xAABBGGRR): true when a solid fill took a colour it did not have.
    bool TakeColour(DWORD colour);
    // A gradient from the gradient editor: true when a gradient fill took a clone of it.
    bool TakeGradient(const Kernel::CGradient& gradient);

    // The well's picture for a client area of that size; empty without something to draw.
    // The checker colours are 0x00BBGGRR.
    QImage Picture(QSize client, bool enabled, COLORREF checker1, COLORREF checker2) const;

private:
    QImage GradientPicture(const CGradientFill& fill, QSize client, COLORREF checker1, COLORREF checker2) const;

    std::unique_ptr<CFill> m_fill;
};
