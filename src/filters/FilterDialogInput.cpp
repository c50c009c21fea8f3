/*
 * Translates a key or a wheel turn into an action for the caller to carry out, keeping no state of
 * its own.
 */
#include "src/filters/FilterDialogInput.h"

#include "platform/ui/core/VirtualKeys.h"

CFilterDialogInput::KeyAction CFilterDialogInput::OnKey(int virtualKey, bool toolTracking)
{
    if (virtualKey == VK_ESCAPE && toolTracking) return KeyAction::CancelTracking;
    if (virtualKey == VK_SPACE) return KeyAction::UpdateCursor;
    return KeyAction::PassOn;
}

CFilterDialogInput::WheelAction CFilterDialogInput::OnWheel(int delta, bool alt, bool shift, bool toolUsedWheel)
{
    if (toolUsedWheel || delta == 0) return WheelAction::None;
    const bool towardsUser = delta < 0;
    if (!alt) return towardsUser ? WheelAction::ZoomOut : WheelAction::ZoomIn;
    // Shift matters only together with Alt; without Alt the wheel zooms either way.
    if (shift) return towardsUser ? WheelAction::ScrollRight : WheelAction::ScrollLeft;
    return towardsUser ? WheelAction::ScrollDown : WheelAction::ScrollUp;
}
