// Changing a context's keys: assigning, moving, refusing excluded keys, removing, resetting,
// and the user's keys as text.
#include "platform/ui/core/ShortcutEditing.h"

#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace OndixACC;

namespace {

// Command 100 starts with Ctrl+C and 101 with no key. Tab is excluded under any modifiers, shown
// by -1. Each call builds a fresh context, so changes in one do not reach another.
ContextDef TestContext()
{
    std::vector<AcceleratorDef> rows{{-1, "Copy", 100}, {-1, "Paste", 101}};
    rows[0].AddDefaultKey('C', MOD_CONTROL);
    return ContextDef(-1, 1, -1, {SubContextDef(-1, std::move(rows))}, {{VK_TAB, -1, EXCLUDE_ALWAYS}});
}

// Asks the context itself which command a key leads to, with 0 for none, so the tests see the
// effect of an edit and not just the row's list.
int CommandOf(const ContextDef& context, KeyBinding key) { return context.FindCommandByShortcut({key.virtualKey, key.modifiers, {}}); }

} // namespace

TEST(ShortcutEditing, AKeyOfAnotherCommandMovesAndExcludedKeysAreRefused)
{
    ContextDef context = TestContext();
    // Starts at -1, a value that AssignKey never leaves there, so the check proves that it was
    // written.
    int movedFrom = -1;
    EXPECT_EQ(AssignKey(context, 101, {'C', MOD_CONTROL}, &movedFrom), AssignResult::Assigned);
    EXPECT_EQ(movedFrom, 100);
    EXPECT_EQ(CommandOf(context, {'C', MOD_CONTROL}), 101);
    EXPECT_TRUE(context.FindAcceleratorByCommand(100)->GetKeys().empty());
    EXPECT_EQ(AssignKey(context, 101, {'C', MOD_CONTROL}), AssignResult::AlreadyAssigned);
    // The exclusion names no modifiers, so Shift+Tab is refused as well as plain Tab.
    EXPECT_EQ(AssignKey(context, 101, {VK_TAB, MOD_SHIFT}), AssignResult::Excluded);
    EXPECT_EQ(AssignKey(context, 999, {'V', MOD_CONTROL}), AssignResult::NoCommand);

    EXPECT_TRUE(RemoveKey(context, 101, {'C', MOD_CONTROL}));
    EXPECT_FALSE(RemoveKey(context, 101, {'C', MOD_CONTROL}));
    EXPECT_EQ(CommandOf(context, {'C', MOD_CONTROL}), 0);
    ResetKeys(context);
    EXPECT_EQ(CommandOf(context, {'C', MOD_CONTROL}), 100);
    // A reset row no longer counts as customised, so it would be left out of the user's text.
    EXPECT_FALSE(context.FindAcceleratorByCommand(100)->IsCustomised());
}

TEST(ShortcutEditing, TheUserKeysTextHoldsChangedCommandsAndIsReadBackWithEveryNumberChecked)
{
    ContextDef context = TestContext();
    AssignKey(context, 101, {'V', MOD_CONTROL | MOD_SHIFT});
    RemoveKey(context, 100, {'C', MOD_CONTROL});
    const std::string text = UserKeysText(context);
    // Command 100 lost its only key and is written with an empty list. For 101, 86 is the code of
    // V, and 3 joins Ctrl and Shift.
    EXPECT_EQ(text, "100=\n101=86:3\n");

    ContextDef restored = TestContext();
    EXPECT_TRUE(ApplyUserKeysText(restored, text));
    EXPECT_EQ(CommandOf(restored, {'V', MOD_CONTROL | MOD_SHIFT}), 101);
    // The restored context began with Ctrl+C on 100, so the empty list in the text has to have
    // removed it.
    EXPECT_EQ(CommandOf(restored, {'C', MOD_CONTROL}), 0);

    ContextDef damaged = TestContext();
    // The lines fail in turn for an unknown command, a modifier that is not a number, a key above
    // 0xFE, an unknown modifier bit and a missing equals sign. The last line is read despite its
    // trailing comma and gives 100 its Ctrl+C.
    EXPECT_FALSE(ApplyUserKeysText(damaged, "999=86:3\n101=86:x\n101=300:0\n101=86:64\nnonsense\n100=67:2,"));
    // Three bad lines name 101, and none of them may leave a key behind.
    EXPECT_TRUE(damaged.FindAcceleratorByCommand(101)->GetKeys().empty());
    EXPECT_EQ(CommandOf(damaged, {'C', MOD_CONTROL}), 100);
}
