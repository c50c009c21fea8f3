/*
 * Checks how key messages become shortcuts and shortcuts become commands, and how accelerator
 * tables are stored. The fixture attaches a list of two contexts to the global accelerator state,
 * makes one current, and detaches the list again after each test. KeyDown builds a shortcut from a
 * message, and TranslateShortcut resolves it in the current context, with 0 meaning no command.
 * The remaining tests work without the fixture, on single contexts, the context list and the
 * resource tables.
 */
#include "platform/common/ResString.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace OndixACC;

namespace {

constexpr int kCopy = 57634, kPan = 11822, kBrush = 11824;

// Builds one sub-context with three commands. Space is both bound to kPan and excluded, so a test
// can tell an excluded key from one that is merely unbound.
std::unique_ptr<ContextDef> MakeContext(int id)
{
    std::vector<AcceleratorDef> rows{{kCopy, "EDIT_COPY", kCopy}, {kBrush, "TOOL_PAINTBRUSH", kBrush},
                                     {kPan, "TOOL_PAN", kPan}};
    rows[0].AddDefaultKey('C', MOD_CONTROL);
    rows[0].AddDefaultKey(VK_INSERT, MOD_CONTROL | MOD_EXTENDED);
    rows[1].AddDefaultKey('B', 0);
    rows[2].AddDefaultKey(VK_SPACE, 0);
    std::vector<SubContextDef> subs;
    subs.emplace_back(1, std::move(rows));
    return std::make_unique<ContextDef>(1648, id, -1, std::move(subs),
                                        std::vector<ShortcutExclusion>{{VK_SPACE, -1, EXCLUDE_ALWAYS}});
}

// lParam is passed as 0, so the extended-key bit is never set in the message; tests that expect
// MOD_EXTENDED rely on it coming from the virtual key.
Shortcut KeyDown(int vk, BYTE modifiers, UINT message = WM_KEYDOWN)
{
    MSG msg{nullptr, message, WPARAM(vk), 0, modifiers};
    Shortcut shortcut;
    EXPECT_TRUE(GetShortcut(msg, msg.wParam, msg.lParam, shortcut));
    return shortcut;
}

struct AttachedContexts : ::testing::Test {
    ContextList list;
    void SetUp() override
    {
        list.push_back(MakeContext(0));
        list.push_back(MakeContext(2));
        // The global state is given the address of the fixture's list, so TearDown has to detach
        // it before the list is destroyed.
        InitAccelerators(&list, nullptr);
        SetContext(0);
    }
    void TearDown() override { InitAccelerators(nullptr, nullptr); }
};

} // namespace

TEST_F(AttachedContexts, KeysReachTheirCommandsInTheCurrentContext)
{
    EXPECT_EQ(TranslateShortcut(KeyDown('C', MK_KEY_CONTROL)), kCopy);
    EXPECT_EQ(TranslateShortcut(KeyDown(VK_INSERT, MK_KEY_CONTROL)), kCopy);
    // Modifiers must match exactly: Ctrl+Shift+C does not fall back to the Ctrl+C binding.
    EXPECT_EQ(TranslateShortcut(KeyDown('C', MK_KEY_CONTROL | MK_KEY_SHIFT)), 0);
    EXPECT_EQ(TranslateShortcut(KeyDown('B', 0)), kBrush);
}

TEST_F(AttachedContexts, ExcludedKeysAndTextEditingStopShortcuts)
{
    // Space is bound, but the exclusion (any modifiers) keeps it from acting.
    EXPECT_EQ(TranslateShortcut(KeyDown(VK_SPACE, 0)), 0);
    EXPECT_FALSE(GetCurrentContext()->AllowShortcut(KeyDown(VK_SPACE, MK_KEY_CONTROL)));

    GetCurrentContext()->m_textEditing = true;
    // While text is edited, a plain B belongs to the text and gives no command, but Ctrl+C still
    // does.
    EXPECT_EQ(TranslateShortcut(KeyDown('B', 0)), 0);
    EXPECT_EQ(TranslateShortcut(KeyDown('C', MK_KEY_CONTROL)), kCopy);
}

TEST_F(AttachedContexts, SetContextAnswersThePreviousId)
{
    EXPECT_EQ(SetContext(2), 0);
    EXPECT_EQ(GetCurrentContext(), &list[1]);
    // No context has the id 7, so the current context becomes null and keys give no command. The
    // id is remembered all the same, as the last call answers 7.
    EXPECT_EQ(SetContext(7), 2);
    EXPECT_EQ(GetCurrentContext(), nullptr);
    EXPECT_EQ(TranslateShortcut(KeyDown('B', 0)), 0);
    EXPECT_EQ(SetContext(0), 7);
}

// An Alt combination arrives as WM_SYSKEYDOWN and has to be read like WM_KEYDOWN. Key releases,
// and a press of Ctrl by itself, give no shortcut.
TEST(OndixACC, ShortcutsAreReadFromKeyDownsOnly)
{
    Shortcut s = KeyDown(VK_BACK, MK_KEY_ALT, WM_SYSKEYDOWN);
    EXPECT_EQ(s.m_modifiers, MOD_ALT);
    EXPECT_EQ(s.m_text, "Alt+Backspace");
    EXPECT_EQ(KeyDown(VK_DELETE, MK_KEY_SHIFT).m_modifiers, MOD_SHIFT | MOD_EXTENDED);
    EXPECT_EQ(KeyDown(VK_OEM_4, MK_KEY_CONTROL | MK_KEY_SHIFT).m_text, "Ctrl+Shift+[");

    Shortcut none;
    EXPECT_FALSE(GetShortcut(MSG{nullptr, WM_KEYUP, 'A', 0, 0}, 'A', 0, none));
    EXPECT_FALSE(GetShortcut(MSG{nullptr, WM_KEYDOWN, VK_CONTROL, 0, MK_KEY_CONTROL}, VK_CONTROL, 0, none));
}

// An unknown command id answers null, so callers have to check before using the row. An exemption
// lasts until it is taken back.
TEST(OndixACC, FindAcceleratorByCommandAndExemptions)
{
    auto context = MakeContext(0);
    ASSERT_NE(context->FindAcceleratorByCommand(kPan), nullptr);
    EXPECT_EQ(context->FindAcceleratorByCommand(kPan)->m_name, "TOOL_PAN");
    EXPECT_EQ(context->FindAcceleratorByCommand(12922), nullptr);

    auto* dialog = reinterpret_cast<CWnd*>(context.get()); // only the address matters
    ExemptDialog(dialog);
    EXPECT_TRUE(IsDialogExempt(dialog));
    UnexemptDialog(dialog);
    EXPECT_FALSE(IsDialogExempt(dialog));
}

TEST(OndixACC, ContextListRefusesNull)
{
    ContextList list;
    // Caught by hand because the message text is checked as well as the exception type.
    try {
        list.push_back(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Null pointer in 'push_back()'");
    }
    // The refused call must leave the list as it was, without an empty element.
    EXPECT_EQ(list.size(), 0u);
}

TEST(AccelResource, InstalledTablesLoadByIdAndMissingOnesAreEmpty)
{
    // The test does not take the installed table back, so the resource tests use different ids,
    // and 9002 must stay uninstalled for the last check.
    InstallAcceleratorResource(9001, {{FVIRTKEY | FCONTROL, 'C', 57634}});
    ASSERT_EQ(LoadAcceleratorResource(9001).size(), 1u);
    EXPECT_EQ(LoadAcceleratorResource(9001)[0].cmd, 57634);
    EXPECT_TRUE(LoadAcceleratorResource(9002).empty());
}

TEST(AccelResource, AModuleKeepsItsOwnTablesApartFromTheProgramsTables)
{
    // Static, so that the address under which the table is installed stays valid after the test
    // returns.
    static const OCResourceModule module;
    const OCResourceModule* library = &module;
    InstallAcceleratorResource(9003, {{FVIRTKEY | FCONTROL, 'Z', 1091}}, library);
    EXPECT_TRUE(LoadAcceleratorResource(9003).empty());
    // The same id gets two entries here against one in the module, so the sizes show that neither
    // table replaced the other.
    InstallAcceleratorResource(9003, {{FVIRTKEY, 'P', 57607}, {FVIRTKEY, 'Q', 57608}});
    ASSERT_EQ(LoadAcceleratorResource(9003, library).size(), 1u);
    EXPECT_EQ(LoadAcceleratorResource(9003, library)[0].cmd, 1091);
    EXPECT_EQ(LoadAcceleratorResource(9003).size(), 2u);
}
