// The automatic adjustment's options: without Alt the stored ones; with Alt the options
// dialog, whose OK stores what it shows and refuses clip percentages beyond 10.
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"

#include <gtest/gtest.h>

namespace {
// Starts each test from known preferences: method 1 (Auto Contrast) and different clip values for
// blacks and whites, so that mixing up the two would show.
struct AutoOptionsChoice : ::testing::Test {
    AutoColourOptions stored{1, 0.25, 0.75};
    void SetUp() override
    {
        AutoColourAdjustmentOptionsDlg::InstallTemplate();
        GetPreferences().SetAutoColourOptions(stored);
    }
    void TearDown() override
    {
        // The run hook is static and the preferences are shared, so both would leak into later
        // tests if they were not put back.
        CDialog::SetRunHook({});
        GetPreferences().SetAutoColourOptions({});
    }
};
} // namespace

TEST_F(AutoOptionsChoice, WithoutAltTheStoredOptionsRunWithoutADialog)
{
    bool opened = false;
    // Should a dialog open after all, the hook records it and cancels, so the test fails on the
    // flag and does not wait for input.
    CDialog::SetRunHook([&](CDialog& dialog) {
        opened = true;
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(ChooseAutoColourOptions(nullptr, false), stored);
    EXPECT_FALSE(opened);
}

TEST_F(AutoOptionsChoice, WithAltTheDialogShowsTheStoredOptionsAndOkStoresItsOwn)
{
    struct Case {
        const char* blacks;
        bool accepted;
    };
    // The limit is 10 percent, so 1.5 is stored while 12 is refused and must leave the preferences
    // alone.
    const Case cases[] = {{"1.5", true}, {"12", false}};
    for (const Case& c : cases) {
        // The accepted case changes the preferences, so each case has to start by storing the
        // fixture's options again.
        GetPreferences().SetAutoColourOptions(stored);
        std::string shownWhites;
        CDialog::SetRunHook([&](CDialog& dialog) {
            shownWhites = dialog.GetDlgItemText(AutoColourAdjustmentOptionsDlg::IDC_WHITES);
            // DoDataExchange lets the last checked button win, and Auto Contrast comes second.
            // Left checked, it would give method 1 in spite of Auto Levels.
            dynamic_cast<CButton*>(dialog.GetDlgItem(AutoColourAdjustmentOptionsDlg::IDC_AUTO_CONTRAST))->SetCheck(BST_UNCHECKED);
            dynamic_cast<CButton*>(dialog.GetDlgItem(AutoColourAdjustmentOptionsDlg::IDC_AUTO_LEVELS))->SetCheck(BST_CHECKED);
            dialog.SetDlgItemText(AutoColourAdjustmentOptionsDlg::IDC_BLACKS, c.blacks);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // A refused value keeps the dialog open.
            if (!c.accepted) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const std::optional<AutoColourOptions> chosen = ChooseAutoColourOptions(nullptr, true);
        EXPECT_EQ(shownWhites, "0.75") << c.blacks;
        EXPECT_EQ(chosen.has_value(), c.accepted) << c.blacks;
        // On acceptance the method goes from 1 to 0 and the blacks from 0.25 to 1.5, while the
        // untouched whites keep 0.75.
        const AutoColourOptions expected = c.accepted ? AutoColourOptions{0, 1.5, 0.75} : stored;
        if (chosen) { EXPECT_EQ(*chosen, expected); }
        EXPECT_EQ(GetPreferences().GetAutoColourOptions(), expected) << c.blacks;
    }
}
