#pragma once
// The commands the transform tools finish with. They belong to the command layer above the
// tools, which installs a maker for each at start-up; without a maker the tool changes
// nothing.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <functional>

class CCmd;

struct TransformToolCommands {
    using Command = Kernel::CPtr<CCmd>;
    // Crops the canvas to the rectangle (document pixels); a print size in the unit sets the
    // resolution; destructive deletes what lies outside.
    std::function<Command(const CRect& rect, double printWidth, double printHeight, int unit, bool destructive)> crop;
    // Turns by the angle (hundredths of a degree) all layers or the active one; the canvas is
    // cropped (0), expanded to fit (1) or kept (2).
    std::function<Command(int angle, bool allLayers, int canvasOption)> straighten;
};

TransformToolCommands& GetTransformToolCommands();
