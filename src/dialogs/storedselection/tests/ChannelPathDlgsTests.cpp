// The channel properties and path name dialogs give back the edited name through the commands'
// hooks; Selection to Path gives its smoothness and refuses one above 100.
#include "src/dialogs/storedselection/ChannelPathDlgs.h"

#include "src/commands/paths/PathCmds.h"

#include <gtest/gtest.h>

namespace {

// Types the text into the dialog's edit and presses OK.
CDialog::RunHook ChannelPathTyping(UINT editId, std::string text)
{
    return [editId, text](CDialog& dialog) {
        dialog.SetDlgItemText(editId, text);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        if (dialog.isVisible()) dialog.EndDialog(IDCANCEL);
    };
}

struct ChannelPathDlgsTest : ::testing::Test {
    ChannelPathDlgsTest() { RegisterChannelPathDialogs(); }
    ~ChannelPathDlgsTest() override { CDialog::SetRunHook({}); }
};

} // namespace

TEST_F(ChannelPathDlgsTest, TheNameDialogsGiveBackTheTypedName)
{
    const PathCommandHooks& hooks = GetPathCommandHooks();
    std::string name = "Path 1";
    CDialog::SetRunHook(ChannelPathTyping(CPathPropertiesDlg::IDC_PATH_NAME, "Outline"));
    ASSERT_TRUE(hooks.pathPropertiesDialog(name));
    EXPECT_EQ(name, "Outline");

    ChannelPropertiesDlg channel;
    channel.m_name = "Alpha 1";
    CDialog::SetRunHook([](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(CNameDlg::IDC_NAME), "Alpha 1");
        EXPECT_EQ(dialog.windowTitle(), "Channel Properties");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(channel.DoModal(), IDCANCEL);
}

TEST_F(ChannelPathDlgsTest, SelectionToPathTakesZeroToOneHundred)
{
    const auto& dialog = GetPathCommandHooks().selectionToPathDialog;
    const struct {
        const char* typed;
        bool accepted;
        int smoothness;
    } cases[] = {{"0", true, 0}, {"100", true, 100}, {"101", false, 50}};
    for (const auto& c : cases) {
        int smoothness = 50;
        CDialog::SetRunHook(ChannelPathTyping(CSelectionToPathDlg::IDC_SMOOTHNESS, c.typed));
        EXPECT_EQ(dialog(smoothness), c.accepted) << c.typed;
        EXPECT_EQ(smoothness, c.smoothness) << c.typed;
    }
}
