/*
 * Checks the two static functions that turn dialog input into an action, one for keys and one for
 * the wheel. Neither needs a window or an object, so plain arguments cover them.
 */
#include "src/filters/FilterDialogInput.h"

#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

TEST(FilterDialogInput, EscapeCancelsOnlyATrackingToolAndSpaceUpdatesTheCursor)
{
    using Key = CFilterDialogInput::KeyAction;
    EXPECT_EQ(CFilterDialogInput::OnKey(VK_ESCAPE, true), Key::CancelTracking);
    EXPECT_EQ(CFilterDialogInput::OnKey(VK_ESCAPE, false), Key::PassOn);
    EXPECT_EQ(CFilterDialogInput::OnKey(VK_SPACE, false), Key::UpdateCursor);
    EXPECT_EQ(CFilterDialogInput::OnKey('A', true), Key::PassOn);
}

TEST(FilterDialogInput, TheWheelZoomsOrWithAltScrollsOneLine)
{
    using Wheel = CFilterDialogInput::WheelAction;
    // The sign of delta picks the direction, alt turns zooming into scrolling, and shift makes
    // that scroll sideways: -120 with both gives ScrollRight. A tool in use, or a delta of 0,
    // gives None.
    struct Case {
        int delta;
        bool alt, shift, toolUsed;
        Wheel expected;
    } cases[] = {
        {120, false, false, false, Wheel::ZoomIn},      {-120, false, false, false, Wheel::ZoomOut},
        {-120, true, true, false, Wheel::ScrollRight},  {120, true, true, false, Wheel::ScrollLeft},
        {-120, true, false, false, Wheel::ScrollDown},  {120, true, false, false, Wheel::ScrollUp},
        {120, false, false, true, Wheel::None},         {0, false, false, false, Wheel::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFilterDialogInput::OnWheel(c.delta, c.alt, c.shift, c.toolUsed), c.expected) << c.delta << c.alt << c.shift;
}
