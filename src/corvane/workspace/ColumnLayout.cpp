/*
 * Divides the column by taking the fixed-height panels off its bottom and top and sharing what
 * remains between palette, gripper and stack. A height of -1 takes no room.
 */
#include "src/corvane/workspace/ColumnLayout.h"

#include <algorithm>

namespace OndixCorvane {

ColumnLayout LayoutColumn(const ColumnInput& in)
{
    ColumnLayout out;
    const LONG left = in.column.left, right = in.column.right;
    LONG top = in.column.top, bottom = in.column.bottom;
    if (in.addReplace >= 0) {
        out.addReplace = CRect(left, bottom - in.addReplace, right, bottom);
        bottom -= in.addReplace;
    }
    if (in.histogram >= 0) {
        out.histogram = CRect(left, top, right, top + in.histogram);
        top += in.histogram;
    }
    if (in.maskChooser >= 0) {
        out.maskChooser = CRect(left, top, right, top + in.maskChooser);
        top += in.maskChooser;
    }
    const int h = bottom - top;
    out.gripperPos = in.gripperPos;
    if (!in.palette) {
        out.stack = CRect(left, top, right, bottom);
        return out;
    }
    // With 400 pixels free, a position of 500 is cut to 392, leaving room for the gripper; -1
    // gives the palette 400 / 2 - 8 = 192.
    out.gripperPos = std::min(in.gripperPos, h - kGripperHeight);
    const int g = out.gripperPos == -1 ? h / 2 - kGripperHeight : out.gripperPos;
    out.palette = CRect(left, top, right, top + g);
    out.gripper = CRect(left, top + g, right, top + g + kGripperHeight);
    // A one-pixel frame runs round the stack.
    out.stack = CRect(left + 1, top + g + kGripperHeight + 1, left + 1 + (right - left - 3), top + g + kGripperHeight + 1 + (h - g - 10));
    return out;
}

// A 200 pixel column at 120 per inch becomes 250, so the result is 50; at 96 it is 0.
int ColumnWidening(int columnWidth, int dpi) { return columnWidth * dpi / 96 - columnWidth; }

} // namespace OndixCorvane
