#pragma once
// The commands the shape and line tools paint pixels with in their "Fill Bitmaps" mode (paint
// commands, a layer above the tools): the command layer installs the makers at start-up;
// without one the tool paints nothing.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <functional>
#include <memory>

class CCmd;
class O2DQuickShape;

struct ShapePaintCommands {
    using Command = Kernel::CPtr<CCmd>;
    // The shape fitted to the rectangle in 1/32-pixel document units; takes the shape.
    std::function<Command(std::unique_ptr<O2DQuickShape> shape, const CRect& units, bool antialiased, int opacity,
                          int blendMode)>
        shape;
    // A straight line between two points in 1/32-pixel document units, width pixels wide.
    std::function<Command(CPoint start, CPoint end, int width, bool antialiased, int opacity, int blendMode)> line;
};

ShapePaintCommands& GetShapePaintCommands();
