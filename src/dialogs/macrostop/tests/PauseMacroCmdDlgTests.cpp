// The macro stop dialog: "Continue" shows only when the step allows it, and the stop step
// continues only on Continue.
#include "src/dialogs/macrostop/PauseMacroCmdDlg.h"

#include "src/commands/edit/macro/MacroCmds.h"

#include <gtest/gtest.h>

// The same message is asked twice, first without and then with permission to continue; the hook
// presses "Continue" whenever it is visible, else "Stop".
TEST(PauseMacroCmdDlg, AStopWithoutAllowContinueShowsOnlyStopAndContinueGoesOn)
{
    RegisterPauseMacroDialog();
    std::vector<bool> continueShown;
    CDialog::SetRunHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CPauseMacroCmdDlg::IDC_MESSAGE), "Check the colours");
        EXPECT_TRUE(d.GetDlgItem(CPauseMacroCmdDlg::kStop)->GetWidget()->isVisible());
        const bool shown = d.GetDlgItem(CPauseMacroCmdDlg::kContinue)->GetWidget()->isVisible();
        continueShown.push_back(shown);
        d.SendMessage(WM_COMMAND, shown ? CPauseMacroCmdDlg::kContinue : CPauseMacroCmdDlg::kStop, 0);
    });
    // A reference into the hooks, so they are reset only after its last use.
    const auto& pause = GetMacroPlaybackHooks().pauseDialog;
    EXPECT_FALSE(pause("Check the colours", false));
    EXPECT_TRUE(pause("Check the colours", true));
    CDialog::SetRunHook({});
    GetMacroPlaybackHooks() = {};
    // This also proves that each call ran the dialog once, in order.
    EXPECT_EQ(continueShown, (std::vector<bool>{false, true}));
}
