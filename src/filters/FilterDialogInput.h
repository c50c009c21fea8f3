#pragma once
// What the common filter dialog does with input while it is open, the document view still
// taking mouse, wheel and keys: Escape cancels a drag the current tool is tracking, Space
// updates the view's cursor, and the wheel the tool does not use zooms the view or, with Alt,
// scrolls it by a line.
struct CFilterDialogInput {
    enum class KeyAction {
        CancelTracking, // the tool's drag is cancelled; the key goes no further
        UpdateCursor,   // the view's cursor is updated; the key goes no further
        PassOn,         // the tool manager, then default processing
    };
    enum class WheelAction { None, ZoomIn, ZoomOut, ScrollLeft, ScrollRight, ScrollUp, ScrollDown };

    static KeyAction OnKey(int virtualKey, bool toolTracking);
    // delta above 0: the wheel turned away from the user. toolUsedWheel: the current tool took it.
    static WheelAction OnWheel(int delta, bool alt, bool shift, bool toolUsedWheel);
};
