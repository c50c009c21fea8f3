// The Levels window hands typed levels to its rules and shows what they keep.
#include "src/filterdialogs/levels/LevelsDialog.h"

#include <gtest/gtest.h>

// The white is entered first because it sets the limit for the black: with white at 100, a typed
// 120 is cut to 100 - 2 = 98. The command is sent by hand after the text is set, and both the
// parameter and the field must show the clamped value.
TEST(LevelsDialog, ATypedInputBlackReachesTheParametersClampedBelowTheWhite)
{
    CLevelsDialog::InstallTemplates();
    CLevelsDialog dialog;
    ASSERT_TRUE(dialog.Create(CLevelsDialog::IDD, nullptr));
    dialog.SetDlgItemText(CLevelsDialog::IDC_INPUT_WHITE, "100");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLevelsDialog::IDC_INPUT_WHITE, EN_VALUECHANGED),
                       LPARAM(dialog.GetDlgItem(CLevelsDialog::IDC_INPUT_WHITE)));
    dialog.SetDlgItemText(CLevelsDialog::IDC_INPUT_BLACK, "120");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLevelsDialog::IDC_INPUT_BLACK, EN_VALUECHANGED),
                       LPARAM(dialog.GetDlgItem(CLevelsDialog::IDC_INPUT_BLACK)));
    EXPECT_EQ(static_cast<CLevelsParams*>(dialog.GetParams())->m_inputBlack[0], 98);
    EXPECT_EQ(dialog.GetDlgItemText(CLevelsDialog::IDC_INPUT_BLACK), "98");
}
