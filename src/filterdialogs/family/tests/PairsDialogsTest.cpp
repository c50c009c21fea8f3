// The pair dialogs clamp typed values to their pairs' ranges and show the value kept; their
// check boxes show and set their flags.
#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/family/FamilyDialogs.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/family/LensFilterDlg.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(PairsDialogs, TypedValuesOutsideAPairsRangeShowAndStoreTheNearestEnd)
{
    // Each test registers the dialogs for itself, so it does not depend on another test having run
    // first.
    RegisterPairsDialogs();
    // The dialogs are of different classes, so a row carries a factory returning their common base
    // and a reader that casts the parameters back to the concrete class. The cast holds only while
    // both name the same dialog, so change them together.
    struct Case {
        std::function<std::unique_ptr<CPairsAdjustmentDlg>()> make;
        UINT templateId, edit;
        const char* typed;
        const char* shown;
        std::function<int(CFilterParams&)> stored;
    };
    const Case cases[] = {
        {[] { return std::make_unique<ColourizeDlg>(); }, ColourizeDlg::IDD, 1017, "400", "359",
         [](CFilterParams& p) { return static_cast<ColourizeParams&>(p).m_hue; }},
        {[] { return std::make_unique<ColourizeDlg>(); }, ColourizeDlg::IDD, 1021, "-5", "0",
         [](CFilterParams& p) { return static_cast<ColourizeParams&>(p).m_saturation; }},
        {[] { return std::make_unique<VibranceDlg>(); }, VibranceDlg::IDD, 2258, "150", "100",
         [](CFilterParams& p) { return static_cast<VibranceParams&>(p).m_vibrance; }},
        {[] { return std::make_unique<VibranceDlg>(); }, VibranceDlg::IDD, 2258, "-150", "-100",
         [](CFilterParams& p) { return static_cast<VibranceParams&>(p).m_vibrance; }},
        {[] { return std::make_unique<CPosterizeDialog>(); }, CPosterizeDialog::IDD, 1348, "1", "2",
         [](CFilterParams& p) { return static_cast<CPosterizeParams&>(p).m_levels; }},
    };
    for (const Case& c : cases) {
        const auto dialog = c.make();
        ASSERT_TRUE(dialog->Create(c.templateId, nullptr)) << c.typed;
        // Setting the text is enough here: the dialog reacts to the edit's change, and reading the
        // text back shows that it rewrote what was typed. For hue, 400 becomes 359 both in the
        // edit and in m_hue.
        dialog->SetDlgItemText(c.edit, c.typed);
        EXPECT_EQ(dialog->GetDlgItemText(c.edit), c.shown) << c.typed;
        EXPECT_EQ(c.stored(*dialog->GetParams()), std::stoi(c.shown)) << c.typed;
    }
}

TEST(PairsDialogs, LensFilterOpensOnThePresetOfItsColourElseOnCustomShowingIt)
{
    RegisterPairsDialogs();
    struct Case {
        DWORD colour;
        bool preset;
        int listed;
    };
    // 0xFF9D00 is a preset's colour, so the preset button is checked and the list stands enabled
    // on entry 3. 0x123456 belongs to no preset, so the list is disabled and rests on entry 0.
    const Case cases[] = {{0xFF9D00, true, 3}, {0x123456, false, 0}};
    for (const Case& c : cases) {
        // The target is declared before the dialog, so it outlives the dialog that is given its
        // address.
        CLensFilterParams target;
        target.m_colour = c.colour;
        CLensFilterDlg dialog;
        dialog.SetTarget(&target);
        ASSERT_TRUE(dialog.Create(CLensFilterDlg::IDD, nullptr));
        auto* preset = dynamic_cast<CButton*>(dialog.GetDlgItem(CLensFilterDlg::IDC_PRESET));
        auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(CLensFilterDlg::IDC_PRESET_LIST));
        ASSERT_TRUE(preset && list);
        EXPECT_EQ(preset->GetCheck() == BST_CHECKED, c.preset) << std::hex << c.colour;
        EXPECT_EQ(list->GetCurSel(), c.listed);
        EXPECT_EQ(list->isEnabled(), c.preset);
        // Opening must leave the colour alone: entry 0 of the disabled list must not replace
        // 0x123456.
        EXPECT_EQ(static_cast<CLensFilterParams*>(dialog.GetParams())->m_colour, c.colour);
    }
}

TEST(PairsDialogs, BlackAndWhiteFilmBindsTheSevenColoursAndTheTint)
{
    RegisterPairsDialogs();
    CBlackAndWhiteFilmDlg dialog;
    ASSERT_TRUE(dialog.Create(CBlackAndWhiteFilmDlg::IDD, nullptr));
    auto& params = static_cast<CBlackAndWhiteFilmParams&>(*dialog.GetParams());
    // The position in this array is the index GetPercentage takes; the control ids themselves
    // follow no order.
    const UINT edits[] = {1864, 1354, 1352, 1865, 1614, 1866, 1351};
    for (int i = 0; i < 7; ++i) {
        // The typed values run from -250 to -190. The first five lie under the lower end and are
        // kept as -200, the sixth is exactly -200, and the seventh, -190, passes unchanged.
        dialog.SetDlgItemText(edits[i], std::to_string(10 * i - 250));
        EXPECT_EQ(params.GetPercentage(i), std::max(10 * i - 250, -200)) << i;
    }
    dialog.SetDlgItemText(1353, "400");
    EXPECT_EQ(params.m_tintHue, 359);
    dynamic_cast<CButton*>(dialog.GetDlgItem(CBlackAndWhiteFilmDlg::IDC_TINT))->SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CBlackAndWhiteFilmDlg::IDC_TINT, BN_CLICKED), 0);
    EXPECT_TRUE(params.m_tint);
}

TEST(PairsDialogs, BrightnessContrastLegacyIsTickedWhileTheParametersAreNotModernAndAClickTurnsThemOver)
{
    RegisterPairsDialogs();
    for (const bool modern : {true, false}) {
        CBrightnessContrastParams target;
        target.m_modern = modern;
        CBrightnessAndContrastDialog dialog;
        dialog.SetTarget(&target);
        ASSERT_TRUE(dialog.Create(CBrightnessAndContrastDialog::IDD, nullptr));
        auto* legacy = dynamic_cast<CButton*>(dialog.GetDlgItem(FamilyPairs::kBrightnessContrastLegacy));
        ASSERT_NE(legacy, nullptr);
        EXPECT_EQ(legacy->GetCheck() == BST_CHECKED, !modern);
        // click() toggles the box and raises its clicked signal, so no WM_COMMAND is sent by hand
        // as for the tint box. With m_modern true the box opens clear, and the click ticks it and
        // stores false.
        legacy->click();
        EXPECT_EQ(static_cast<CBrightnessContrastParams*>(dialog.GetParams())->m_modern, !modern);
    }
}
