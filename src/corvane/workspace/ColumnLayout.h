#pragma once
// The session dialog's right-hand column as plain arithmetic: from the bottom the
// add-or-replace bar, from the top the histogram and the mask chooser, then the palette with
// its gripper above the filter stack, or the stack alone.
#include "platform/win/Geometry.h"

namespace OndixCorvane {

struct ColumnInput {
    CRect column;          // the column's area in the dialog's client coordinates
    int addReplace = -1;   // heights of the optional panels, -1 for a panel that is absent
    int histogram = -1;
    int maskChooser = -1;
    bool palette = false;
    int gripperPos = -1;   // the palette's height; -1 for half the free column less the gripper
};

struct ColumnLayout {
    CRect addReplace, histogram, maskChooser, palette, gripper, stack;
    int gripperPos = -1; // clamped to the column; stays -1 for the default
};

// The gripper's height.
constexpr int kGripperHeight = 8;

ColumnLayout LayoutColumn(const ColumnInput& in);

// How far the column widens for the screen's logical pixels per inch: its width scaled from
// 96 per inch, less its width.
int ColumnWidening(int columnWidth, int dpi);

} // namespace OndixCorvane
