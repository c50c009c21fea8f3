// Colour Balance keeps three values per tone; choosing a tone only shows its values.
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/ColourSlider.h"
#include "src/filterdialogs/balance/ColourBalanceDialog.h"

#include <gtest/gtest.h>

// Follows one typed value from the control to the parameters: it must land in the chosen tone
// only, and choosing the tone beforehand must not start a preview.
TEST(ColourBalanceDialog, ChoosingAToneRefreshesNothingAndAValueGoesToTheChosenTone)
{
    CColourBalanceDialog::InstallTemplates();
    CColourBalanceDialog dialog;
    ASSERT_TRUE(dialog.Create(CColourBalanceDialog::IDD, nullptr));
    EXPECT_EQ(dialog.GetTone(), 1);
    auto* shadows = dynamic_cast<CButton*>(dialog.GetDlgItem(CColourBalanceDialog::IDC_SHADOWS));
    ASSERT_TRUE(shadows);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CColourBalanceDialog::IDC_SHADOWS, BN_CLICKED), LPARAM(shadows));
    EXPECT_EQ(dialog.GetTone(), 0);
    // OnTone does not call ParamsChanged, so the debounce timer has not been started.
    EXPECT_FALSE(dialog.IsPreviewPending());

    // Beyond the range on purpose: 150 has to become 100 both in the parameters and in the edit's
    // text.
    dialog.SetDlgItemText(CColourBalanceDialog::kEdits[2], "150");
    EXPECT_TRUE(dialog.IsPreviewPending());
    const auto& params = *static_cast<CColourBalanceParams*>(dialog.GetParams());
    // The first index is the yellow to blue pair and the second is the tone. Shadows (0) takes the
    // value, and midtones (1) stays at 0.
    EXPECT_EQ(params.m_values[2][0], 100);
    EXPECT_EQ(params.m_values[2][1], 0);
    EXPECT_EQ(dialog.GetDlgItemText(CColourBalanceDialog::kEdits[2]), "100");
}

// Checks the ramps on the slider controls themselves, which also shows that each pair is connected
// to the right control.
TEST(ColourBalanceDialog, EachTrackRunsFromTheColourTakenAwayThroughGreyToTheColourAdded)
{
    CColourBalanceDialog::InstallTemplates();
    CColourBalanceDialog dialog;
    ASSERT_TRUE(dialog.Create(CColourBalanceDialog::IDD, nullptr));
    const COLORREF ends[3][2] = {{RGB(0, 255, 255), RGB(255, 0, 0)}, {RGB(255, 0, 255), RGB(0, 255, 0)}, {RGB(255, 255, 0), RGB(0, 0, 255)}};
    for (size_t i = 0; i < 3; ++i) {
        auto* slider = dynamic_cast<CColourSlider*>(dialog.GetDlgItem(CColourBalanceDialog::kSliders[i]));
        ASSERT_NE(slider, nullptr) << i;
        // Columns 0, 50 and 100 of a width of 100 are the left end, the exact middle and the right
        // end, where the three ramp colours appear unmixed.
        EXPECT_EQ(slider->ColumnColour(0, 100), ends[i][0]);
        EXPECT_EQ(slider->ColumnColour(50, 100), RGB(128, 128, 128));
        EXPECT_EQ(slider->ColumnColour(100, 100), ends[i][1]);
    }
}
