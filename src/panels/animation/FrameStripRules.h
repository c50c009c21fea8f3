#pragma once
// The frames strip's rules that need no window: which click mode the held keys give, and where
// a dropped frame goes.
namespace FrameStrip {
// 0 select only, 1 add, 2 remove, 3 range: Shift gives 3; Ctrl gives 2 on a selected frame and
// 1 on another; no key 0.
int ClickMode(bool shift, bool ctrl, bool frameSelected);
// The index the dragged frame moves to when dropped before (side 1) or after (side 2) the
// target cell; -1 when it would not move (no side, or dropped on or beside itself).
int DropIndex(int from, int target, int side);
} // namespace FrameStrip
