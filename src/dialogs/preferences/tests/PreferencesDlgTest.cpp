// The Preferences dialog and its pages as widgets: the page list and remembered page, OK
// refused by a page with a value out of range, and the pages' controls bound to their models.
#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/preferences/ColourWellButton.h"
#include "src/dialogs/preferences/LayoutPreferencesPage.h"
#include "src/dialogs/preferences/PreferencesDlg.h"
#include "src/dialogs/preferences/TransparencyPreferencesPage.h"
#include "src/dialogs/preferences/UndoPreferencesPage.h"
#include "platform/ui/testing/LabelChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both calls add to one counter, since the page tests ask how often the views are reached and not
// what is sent to them.
struct CountingViews : IPreferenceViews {
    int redraws = 0;
    void RedrawAll() override { ++redraws; }
    void ApplyGrids(int, COLORREF, COLORREF, int) override { ++redraws; }
};

// Collects message texts for as long as it lives, by taking over the message handler. The handler
// holds this object's address, so the object must stay where it is until the destructor runs. The
// destructor installs an empty handler and does not bring back an earlier one.
struct Messages {
    std::vector<std::string> texts;
    Messages()
    {
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { texts.emplace_back(text); });
    }
    ~Messages() { OCSetMessageHandler({}); }
};

// An item that is not a CButton makes the reference cast throw std::bad_cast.
void ClickDialogButton(CDialog& dialog, UINT id) { dynamic_cast<CButton&>(*dialog.GetDlgItem(id)).click(); }

} // namespace

TEST(PreferencesDlg, OpensOnGeneralThenOnTheLastPageAndOkStopsAtARefusedValueAfterEarlierPagesApplied)
{
    // The dialog is made without arguments and works on the shared preferences, so the test sets
    // the values it depends on here.
    CPreferences& preferences = GetPreferences();
    preferences.SetShowStartupWizard(true);
    preferences.SetUndoSteps(25);
    Messages messages;
    std::vector<std::string> titles;
    UINT firstPage = 0;
    bool openAfterRefusal = false;
    // The hook plays the user while DoModal runs. What it sees goes into locals, which are checked
    // after DoModal has returned.
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = static_cast<CPreferencesDlg&>(shown);
        for (CPreferencesPage* page : dialog.GetPages()) titles.push_back(page->GetTitle());
        firstPage = dialog.GetActivePage()->GetID();
        // Found by position, as the first check box among the page's children; a box placed before
        // it would be changed instead.
        static_cast<QCheckBox*>(dialog.GetPages()[0]->findChildren<QCheckBox*>()[0])->setChecked(false); // wizard
        ASSERT_TRUE(dialog.SelectPage(CUndoPreferencesPage::IDD));
        auto* undo = static_cast<CUndoPreferencesPage*>(dialog.GetActivePage());
        undo->GetSteps()->setText("100");
        // 100 is one above the limit of 99, so this OK gives the one message and leaves the dialog
        // open. The second OK, with 50, closes it.
        ClickDialogButton(dialog, IDOK);
        openAfterRefusal = dialog.isVisible();
        undo->GetSteps()->setText("50");
        ClickDialogButton(dialog, IDOK);
    });
    CPreferencesDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The hook refers to this test's locals and has to be removed before they go out of scope.
    CDialog::SetRunHook({});

    EXPECT_EQ(firstPage, 398u);
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Undo", "Transparency", "Plugins", "Layout"}));
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Please enter a number between 1 and 99");
    EXPECT_FALSE(preferences.GetShowStartupWizard()) << "General applied its values before Undo refused";
    EXPECT_EQ(preferences.GetUndoSteps(), 50);

    UINT secondPage = 0;
    CDialog::SetRunHook([&](CDialog& shown) {
        secondPage = static_cast<CPreferencesDlg&>(shown).GetActivePage()->GetID();
        ClickDialogButton(shown, IDCANCEL);
    });
    // A new dialog object still opens on Undo, so the last page is remembered outside the dialog.
    CPreferencesDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    CDialog::SetRunHook({});
    EXPECT_EQ(secondPage, CUndoPreferencesPage::IDD);
}

TEST(PreferencePages, EveryLabelShowsItsMarkedLetterAsAnUnderlineNotAnAmpersand)
{
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = static_cast<CPreferencesDlg&>(shown);
        for (CPreferencesPage* page : dialog.GetPages()) {
            ASSERT_TRUE(dialog.SelectPage(page->GetID()));
            // On a failure the list names the labels at fault, and the title says which page they
            // are on.
            EXPECT_EQ(LabelsShowingAmpersands(*page), std::vector<std::string>{}) << page->GetTitle();
        }
        ClickDialogButton(dialog, IDCANCEL);
    });
    CPreferencesDlg dialog;
    dialog.DoModal();
    CDialog::SetRunHook({});
}

TEST(PreferencePages, ClearingUndoDisablesTheCountAndItsLabelAtOnce)
{
    CPreferences preferences;
    preferences.SetUndoEnabled(true);
    CUndoPreferencesPage page(preferences);
    EXPECT_TRUE(page.GetSteps()->isEnabled());
    // UpdateData is not called here: the toggled signal alone has to carry the change to the model
    // and on to the enabling.
    page.GetEnabled()->setChecked(false);
    EXPECT_FALSE(page.GetSteps()->isEnabled());
    EXPECT_FALSE(page.GetStepsLabel()->isEnabled());
}

TEST(PreferencePages, TransparencyLargeShowsInTheViewsBeforeOkAndCancelRestores)
{
    CPreferences preferences;
    preferences.SetCheckerSize(8);
    preferences.SetCheckerColour1(0xFFFFFF);
    CountingViews views;
    CTransparencyPreferencesPage page(preferences, views);
    EXPECT_EQ(page.GetSizes()->currentText().toStdString(), "Small");
    // Row 0 is Small, stored as 8, and row 2 is Large, stored as 32.
    page.GetSizes()->setCurrentIndex(2);
    EXPECT_EQ(page.GetSizes()->currentText().toStdString(), "Large");
    EXPECT_EQ(preferences.GetCheckerSize(), 32);
    page.GetWell(0)->ChooseColour(0x123456);
    EXPECT_EQ(preferences.GetCheckerColour1(), 0x123456u);
    // One redraw for the size and one for the colour, so making the page and loading its controls
    // caused none.
    EXPECT_EQ(views.redraws, 2);
    page.OnCancel();
    EXPECT_EQ(preferences.GetCheckerSize(), 8);
    EXPECT_EQ(preferences.GetCheckerColour1(), 0xFFFFFFu);
}

TEST(PreferencePages, LayoutInCentimetresShowsThreeDecimalsAndRefusesASpacingBelowATenth)
{
    CPreferences preferences;
    preferences.SetUnits(7);
    preferences.SetSnapgridSpacingX(10.0f);
    preferences.SetSnapgridSpacingY(10.0f);
    // These values pass the page's checks, as the accepted UpdateData further down shows, so the
    // refusal can come only from the spacing.
    preferences.SetSnapgridSubdivisionsX(1);
    preferences.SetSnapgridSubdivisionsY(1);
    preferences.SetPixelGridOpacity(50);
    CountingViews views;
    CLayoutPreferencesPage page(preferences, views);
    EXPECT_EQ(page.GetSpacingX()->text().toStdString(), "10");
    page.GetUnits()->setCurrentIndex(2);
    EXPECT_EQ(page.GetUnitLabelX()->text().toStdString(), "cm");
    // The unit changes how the number is written and not the number: 10 is not converted to
    // centimetres.
    EXPECT_EQ(page.GetSpacingX()->text().toStdString(), "10.000");

    Messages messages;
    page.GetSpacingX()->setText("0.05");
    EXPECT_FALSE(page.UpdateData(true));
    ASSERT_EQ(messages.texts.size(), 1u);
    // A search from position 0 backwards can match only at the start, so this tests for a prefix
    // and leaves the limits named in the message open.
    EXPECT_EQ(messages.texts[0].rfind("Please enter a number between", 0), 0u);
    page.GetSpacingX()->setText("0.5");
    EXPECT_TRUE(page.UpdateData(true));
    page.OnOK();
    // The stored value is the unit code for centimetres, 0, and not the list row 2.
    EXPECT_EQ(preferences.GetUnits(), 0);
    EXPECT_FLOAT_EQ(preferences.GetSnapgridSpacingX(), 0.5f);
}
