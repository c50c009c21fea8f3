// The Gradient Map dialog: it opens on the target's gradient and flag, takes the gradient the
// swatch's gradient dialog hands over and the Reverse box, and restores what it opened with.
#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/family/FamilyDialogs.h"
#include "src/filterdialogs/family/GradientMapDlg.h"
#include "src/view/gradients/GradientRect.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the gradient dialog: hands the swatch one gradient.
struct GmHandOver : IGradientEditor {
    Kernel::CGradientSolid gradient{0xFF0000FF, 0xFFFF0000};
    const Kernel::CGradient* GetGradient() const override { return &gradient; }
};

} // namespace

TEST(GradientMapDialog, TheSwatchsGradientAndReverseReachTheParametersAndRestoreReturnsToTheOpening)
{
    RegisterPairsDialogs();
    CGradientMapParams target;
    const Kernel::CGradientSolid opening(0xFF00FF00, 0xFFFFFFFF);
    target.SetGradient(&opening);
    CGradientMapDialog dialog;
    dialog.SetTarget(&target);
    ASSERT_TRUE(dialog.Create(CGradientMapDialog::IDD, nullptr));
    const auto& params = static_cast<const CGradientMapParams&>(*dialog.GetParams());
    CGradientRect& swatch = *dialog.GetSwatch();
    EXPECT_FALSE(swatch.GetShowTransparency());
    EXPECT_EQ(swatch.GetGradient()->GetQuadValueDword(0), 0xFF00FF00u);

    GmHandOver handOver;
    CGradientRect::SetDialogRunner([&](CGradientRect& opened) {
        opened.SetEditor(&handOver);
        opened.SendMessage(WM_GRADIENT_CHANGED, 0, 0);
    });
    QTest::mouseClick(&swatch, Qt::LeftButton);
    CGradientRect::SetDialogRunner({});
    EXPECT_EQ(params.GetGradient().GetQuadValueDword(0), 0xFF0000FFu);
    EXPECT_EQ(params.GetGradient().GetQuadValueDword(1), 0xFFFF0000u);
    EXPECT_TRUE(dialog.IsPreviewPending());

    dynamic_cast<CButton*>(dialog.GetDlgItem(CGradientMapDialog::IDC_REVERSE))->click();
    EXPECT_TRUE(params.m_reverse);
    EXPECT_TRUE(swatch.IsReversed());

    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAdjustmentFilterDlg::IDC_RESTORE, BN_CLICKED), 0);
    EXPECT_FALSE(params.m_reverse);
    EXPECT_EQ(params.GetGradient().GetQuadValueDword(0), 0xFF00FF00u);
    EXPECT_FALSE(swatch.IsReversed());
    EXPECT_EQ(swatch.GetGradient()->GetQuadValueDword(0), 0xFF00FF00u);
}
