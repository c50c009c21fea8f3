// The Toolbars page on real command bars: a user toolbar made, renamed and deleted, a built-in
// one reset to its buttons, and the tooltip options reaching the buttons.
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/dialogs/preferences/ToolbarsPreferencesPage.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(ToolbarsPage, MakesRenamesAndDeletesUserBarsAndResetsBuiltInOnes)
{
    QMainWindow frame;
    CXTPCommandBars bars(&frame, nullptr);
    CXTPToolBar* standard = bars.Add("Standard", 0);
    standard->GetControls()->Add(xtpControlButton, 57600);
    // Marks the present buttons as the state that Reset returns to. 57600 is part of it; 57601 is
    // added afterwards, so a reset takes it away and leaves one button.
    standard->SetBuiltIn();
    standard->GetControls()->Add(xtpControlButton, 57601);

    // The two replacements answer for the user, so the clicks on New and Delete below need no one
    // at the screen.
    CToolbarsPreferencesPage::SetNamePrompt([](QWidget*) { return std::optional<std::string>("Mine"); });
    std::vector<std::string> questions;
    CToolbarsPreferencesPage::SetConfirmation([&](QWidget*, const QString& text) {
        questions.push_back(text.toStdString());
        return true;
    });
    CToolbarsPreferencesPage page(bars);
    EXPECT_EQ(page.GetList()->count(), 1);
    // No bar is selected yet, and that disables even Reset All.
    EXPECT_FALSE(page.GetResetAll()->isEnabled());

    page.GetNew()->click();
    ASSERT_EQ(bars.GetCount(), 2);
    EXPECT_EQ(page.GetList()->currentRow(), 1);
    // A user's bar can be renamed but has no built-in state to reset to. For the built-in bar
    // selected later it is the other way round.
    EXPECT_TRUE(page.GetName()->isEnabled());
    EXPECT_FALSE(page.GetReset()->isEnabled());
    page.GetName()->setText("Favourites");
    // setText does not emit editingFinished, as leaving the field would, so the test commits the
    // name itself.
    page.CommitName();
    EXPECT_EQ(bars.GetAt(1)->GetTitle(), "Favourites");
    EXPECT_EQ(page.GetList()->item(1)->text().toStdString(), "Favourites");
    page.GetDelete()->click();
    EXPECT_EQ(bars.GetCount(), 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Are you sure you want to delete the 'Favourites' toolbar?");

    page.GetList()->setCurrentRow(0);
    EXPECT_FALSE(page.GetName()->isEnabled());
    page.GetReset()->click();
    EXPECT_EQ(standard->GetControls()->GetCount(), 1) << "back to its built-in buttons";

    page.GetShowShortcuts()->setChecked(true);
    // The option changes as soon as the box is ticked, without an OK.
    EXPECT_TRUE(bars.GetCommandBarsOptions()->bShowShortcutsInTooltips);
    page.GetShowTooltips()->setChecked(false);
    EXPECT_FALSE(bars.GetCommandBarsOptions()->bShowTooltips);
    // Shortcuts are still switched on, but with tooltips off the text is empty.
    EXPECT_EQ(standard->GetControls()->GetAt(0)->BarsTooltip(bars), "");
    // Both are static and would outlast the page, and the confirmation refers to the local
    // questions, so they are cleared before the test ends.
    CToolbarsPreferencesPage::SetNamePrompt({});
    CToolbarsPreferencesPage::SetConfirmation({});
}
