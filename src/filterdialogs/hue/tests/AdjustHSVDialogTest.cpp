// The Hue/Saturation/Lightness dialog: picking a hue centres the current range on it, the
// master range has no picker, and a range's lightness recolours the saturation track.
#include "src/filterdialogs/hue/AdjustHSVDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/hue/HueRangeBar.h"
#include "src/dialogs/controls/ColourSwatch.h"
#include "src/filterdialogs/hue/HueColourBar.h"
#include "src/filterdialogs/hue/HueRanges.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {
constexpr int kBlues = 5;

struct HsvDialog : ::testing::Test {
    CHSLParams target;
    CAdjustHSVDialog dialog;
    void SetUp() override
    {
        CAdjustHSVDialog::InstallTemplates();
        target.m_bounds[kBlues] = {30, 225, 255, 285};
        dialog.SetTarget(&target);
        ASSERT_TRUE(dialog.Create(CAdjustHSVDialog::IDD, nullptr));
    }
    const CHSLParams& Params() { return static_cast<const CHSLParams&>(*dialog.GetParams()); }
    void Click(UINT id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};
} // namespace

TEST_F(HsvDialog, APickedHueMovesEveryBoundOfTheRangeByItsDistanceFromTheMiddle)
{
    Click(CAdjustHSVDialog::IDC_FIRST_SWATCH + kBlues);
    ASSERT_EQ(dialog.GetRange(), kBlues);
    // Hue 200: RGB (0, 170, 255).
    dialog.OnPickHue(0xFF000000u | 0xFFAA00u);
    const CHSLParams::Bounds moved{350, 185, 215, 245};
    EXPECT_EQ(Params().m_bounds[kBlues], moved);
    EXPECT_EQ(dialog.GetEditor().GetRangeBar()->GetRange(), moved);
    EXPECT_EQ(dialog.GetDlgItemText(CAdjustHSVDialog::IDC_RANGE_TEXT), "350\\185  215\\245");
    EXPECT_TRUE(dialog.IsPreviewPending());

    // Without its marker byte the value is no colour.
    dialog.OnPickHue(0x00FF00u);
    EXPECT_EQ(Params().m_bounds[kBlues], moved);
}

TEST_F(HsvDialog, TheMasterRangeDisablesThePickerAndTheRangeBarAndSelectsPan)
{
    CToolManager& tools = CToolManager::Instance();
    Click(CAdjustHSVDialog::IDC_FIRST_SWATCH + kBlues);
    EXPECT_TRUE(dialog.GetDlgItem(CAdjustHSVDialog::IDC_PICKER)->GetWidget()->isEnabled());
    EXPECT_TRUE(dialog.GetEditor().GetRangeBar()->IsEnabled());
    tools.SelectTool(int(ID_TOOL_ZOOM));
    Click(CAdjustHSVDialog::IDC_FIRST_SWATCH);
    EXPECT_EQ(dialog.GetRange(), 0);
    EXPECT_FALSE(dialog.GetDlgItem(CAdjustHSVDialog::IDC_PICKER)->GetWidget()->isEnabled());
    EXPECT_FALSE(dialog.GetEditor().GetRangeBar()->IsEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(CAdjustHSVDialog::IDC_RANGE_TEXT)->GetWidget()->isVisibleTo(&dialog));
    EXPECT_EQ(tools.GetCurrentToolId(), int(ID_TOOL_PAN));
    // Choosing a range is no change of the parameters.
    EXPECT_FALSE(dialog.IsPreviewPending());
}

TEST_F(HsvDialog, ValuesGoToTheCurrentRangeAndTheLowerBarShowsThem)
{
    Click(CAdjustHSVDialog::IDC_FIRST_SWATCH + kBlues);
    const DWORD fullSaturation = dialog.GetEditor().GetSaturationRamp().GetRGBValue(1.0);
    const auto before = dialog.GetEditor().GetLowerBar()->GetColours();
    dialog.SetDlgItemText(CAdjustHSVDialog::IDC_LIGHTNESS_EDIT, "150");
    EXPECT_EQ(dialog.GetDlgItemText(CAdjustHSVDialog::IDC_LIGHTNESS_EDIT), "100");
    EXPECT_EQ(Params().m_lightness[kBlues], 100);
    EXPECT_EQ(Params().m_lightness[0], 0);
    // The saturation track is drawn at the range's lightness.
    EXPECT_NE(dialog.GetEditor().GetSaturationRamp().GetRGBValue(1.0), fullSaturation);
    const auto after = dialog.GetEditor().GetLowerBar()->GetColours();
    ASSERT_EQ(after.size(), 360u);
    EXPECT_NE(after[240], before[240]);
    // Hue 0 lies outside the range (30 to 285).
    EXPECT_EQ(after[0], before[0]);
}

TEST_F(HsvDialog, AClickOnASwatchFramesItAndCentresTheHueTrackOnTheRangesHue)
{
    CHueRangeEditor& editor = dialog.GetEditor();
    ColourSwatch* blues = editor.GetSwatch(kBlues);
    ASSERT_TRUE(blues && editor.GetSwatch(0));
    EXPECT_TRUE(editor.GetSwatch(0)->IsSelected());
    EXPECT_EQ(blues->GetColour(), HueRanges::RangeColour(Params().m_bounds[kBlues]));
    // The master swatch shows the whole wheel: red at its left end, cyan half-way.
    EXPECT_EQ(editor.GetSwatch(0)->GetGradient()->GetRGBValue(0.0) & 0xFFFFFFu, HueRanges::HslColour(0, 255, 127) & 0xFFFFFFu);
    EXPECT_EQ(editor.GetSwatch(0)->GetGradient()->GetRGBValue(0.5) & 0xFFFFFFu, HueRanges::HslColour(180, 255, 127) & 0xFFFFFFu);

    QTest::mouseClick(blues, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(dialog.GetRange(), kBlues);
    EXPECT_TRUE(blues->IsSelected());
    EXPECT_FALSE(editor.GetSwatch(0)->IsSelected());
    // The middle of the hue track (no shift) is the range's own middle hue (240, blue).
    EXPECT_EQ(editor.GetHueRamp().GetRGBValue(0.5) & 0xFFFFFFu, HueRanges::HslColour(240, 255, 127) & 0xFFFFFFu);
}
