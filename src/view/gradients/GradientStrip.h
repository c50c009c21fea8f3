#pragma once
// The gradient strip: a gradient drawn left to right over the transparency checkerboard (4-pixel
// squares from the strip's top-left corner). Column x of a strip w wide shows the gradient at
// (x + 0.5) / w, mirrored when reversed; without transparency the gradient is drawn opaque.
#include "platform/win/Geometry.h"

#include <QImage>

class QPainter;
namespace Kernel {
class CGradient;
}

struct GradientStripStyle {
    bool reversed = false;
    bool showTransparency = true;
    COLORREF checker1 = 0xFFFFFF;
    COLORREF checker2 = 0xCCCCCC;
};

// The strip's pixels inside the update rectangle (a null image when they do not meet).
QImage RenderGradientStrip(const CRect& strip, const CRect& update, const Kernel::CGradient* gradient,
                           const GradientStripStyle& style);
// Draws the strip with the checkerboard colours of the preferences.
void PaintGradientStrip(QPainter& painter, const CRect& strip, const CRect& update, const Kernel::CGradient* gradient,
                        bool reversed, bool showTransparency);
