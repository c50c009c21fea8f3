// The Replace Colour dialog without a document: the colour call-backs edit the range, the
// slider pairs keep their ranges and restoring the defaults keeps the preview mode.
#include "src/filterdialogs/replacecolour/ReplaceColourDialog.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"

#include <gtest/gtest.h>

namespace {
// Red goes into the lowest byte, so (0, 0, 255) becomes 0xFF0000.
DWORD RcTestColour(int red, int green, int blue) { return DWORD(red | green << 8 | blue << 16); }
}

TEST(ReplaceColourDialog, PickedColoursSetGrowAndTrimTheRangeAndAColourOutsideIsNotSubtracted)
{
    CReplaceColourDialog::InstallTemplates();
    CReplaceColourDialog dialog;
    ASSERT_TRUE(dialog.Create(CReplaceColourDialog::IDD, nullptr));
    // A reference into the dialog's own parameters, so the checks below see what each call-back
    // has changed.
    const auto& params = static_cast<const CReplaceColourParams&>(*dialog.GetParams());
    // An empty range is written as a minimum above its maximum; no colour can lie inside it.
    EXPECT_GT(params.m_lMin, params.m_lMax) << "nothing sampled yet";

    dialog.OnPickColour(RcTestColour(100, 100, 100));
    dialog.OnAddColour(RcTestColour(200, 200, 200));
    float l100, l200, a, b;
    // Both calls write the same a and b, which are not used: greys differ in lightness only.
    Kernel::RGBToLab(100, 100, 100, l100, a, b);
    Kernel::RGBToLab(200, 200, 200, l200, a, b);
    // The darker grey gives the lower end and the lighter one the upper end, within a small
    // tolerance for float rounding.
    EXPECT_NEAR(params.m_lMin, l100, 1e-4);
    EXPECT_NEAR(params.m_lMax, l200, 1e-4);
    EXPECT_TRUE(dialog.IsPreviewPending());

    // A copy is needed because params changes along with the dialog.
    const CReplaceColourParams before = params;
    // Blue lies far from the neutral a and b of the two greys, so it is outside the range.
    dialog.OnSubtractColour(RcTestColour(0, 0, 255));
    EXPECT_TRUE(params.IsEqual(before)) << "a colour outside the range changes nothing";
    // This grey lies between the two picked ones, so subtracting it must cut the range, here seen
    // at the upper end.
    dialog.OnSubtractColour(RcTestColour(150, 150, 150));
    EXPECT_LT(params.m_lMax, l200);
}

TEST(ReplaceColourDialog, TypedValuesAreKeptInTheirRangesAndRestoreKeepsThePreviewMode)
{
    // The templates have to be installed before Create looks up the dialog's id.
    CReplaceColourDialog::InstallTemplates();
    CReplaceColourDialog dialog;
    ASSERT_TRUE(dialog.Create(CReplaceColourDialog::IDD, nullptr));
    auto& params = static_cast<CReplaceColourParams&>(*dialog.GetParams());
    // 250 is above the upper limit and is stored as 180; the -40 typed below is inside its range
    // and stays.
    dialog.SetDlgItemText(CReplaceColourDialog::IDC_HUE, "250");
    EXPECT_EQ(params.m_hue, 180);
    EXPECT_EQ(dialog.GetAfterBar()->GetHue(), 180) << "the after bar follows the shift";
    dialog.SetDlgItemText(CReplaceColourDialog::IDC_LIGHTNESS, "-40");
    EXPECT_EQ(params.m_lightness, -40);

    auto* check = dynamic_cast<CButton*>(dialog.GetDlgItem(CReplaceColourDialog::IDC_SHOW_SELECTION));
    check->click();
    EXPECT_EQ(dialog.GetView()->GetMode(), CReplaceColourView::kShowSelection);
    // Written straight into the parameters, without a control, so that the restore meets a mode it
    // has to keep.
    params.m_mode = 3;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAdjustmentFilterDlg::IDC_RESTORE, BN_CLICKED), 0);
    EXPECT_EQ(params.m_lightness, 0);
    EXPECT_EQ(params.m_hue, 0);
    EXPECT_EQ(params.m_mode, 3);
    EXPECT_EQ(dialog.GetView()->GetMode(), CReplaceColourView::kShowSelection);
    EXPECT_EQ(dialog.GetDlgItemText(CReplaceColourDialog::IDC_LIGHTNESS), "0");
}
