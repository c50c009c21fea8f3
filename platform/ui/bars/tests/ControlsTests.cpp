/*
 * Tests how bars and their controls work with their site, the window that creates controls on
 * request, runs commands and reports command states. Site answers these messages and logs most of
 * them, and the tests compare the log to check what was asked and in which order. Bars are used
 * directly, without a frame. The last two tests load a menu bar from an installed resource and use
 * a combo box that has neither site nor widget.
 */
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/bars/XTPToolBar.h"

#include "platform/ui/Wnd.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The expected log strings below spell these numbers out, so a change here has to be made there
// too.
constexpr int kLabelId = 9101, kFlyoutId = 9102, kPlain = 9103, kDisabled = 9104, kChecked = 9105;

// A site that creates a label for one id, asks for a split popup for another, hands out a
// popup bar of two buttons, and handles two commands.
class Site : public QWidget, public CWnd {
public:
    Site() : CWnd(this) {}
    std::vector<std::string> log;
    bool disabled = true;

private:
    // Shows the three answers a site can give. For the label it hands over a finished control; for
    // the fly-out it changes only the type and style and lets the bar build the control; 0 leaves
    // the request as it came, which yields a plain button.
    LRESULT OnCreateControl(WPARAM, LPARAM lParam)
    {
        auto* request = reinterpret_cast<XTPCreateControlRequest*>(lParam);
        log.push_back("create " + std::to_string(request->nID) + (request->bToolBar ? " bar" : " menu"));
        if (request->nID == kLabelId) {
            request->pControl = new CXTPControlLabel;
            return 1;
        }
        if (request->nID == kFlyoutId) {
            request->controlType = xtpControlSplitButtonPopup;
            request->buttonStyle = xtpButtonIcon;
            return 1;
        }
        return 0;
    }
    // Logs the group flag as well, which shows that the flag is already set when this message
    // arrives.
    LRESULT OnAfterCreate(WPARAM, LPARAM lParam)
    {
        auto* request = reinterpret_cast<XTPCreateControlRequest*>(lParam);
        log.push_back("created " + std::to_string(request->nID) + (request->pControl->GetBeginGroup() ? " group" : ""));
        return 0;
    }
    LRESULT OnCreateBar(WPARAM, LPARAM lParam)
    {
        auto* request = reinterpret_cast<XTPCreateBarRequest*>(lParam);
        log.push_back("bar " + std::to_string(request->nID));
        // Made without a collection; it gets its site through the popup control that asked for it,
        // as the GetSite check below confirms.
        auto* bar = CXTPPopupBar::CreatePopupBar(nullptr);
        bar->GetControls()->Add(xtpControlButton, kPlain);
        bar->GetControls()->Add(xtpControlButton, kChecked);
        request->pCommandBar = bar;
        return 1;
    }
    void OnPlain() { log.push_back("plain ran"); }
    void OnDisabled() { log.push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(!disabled); }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        // FromUI finds the control behind the update, so the log tells whether a bar's control
        // asked or something else.
        log.push_back(CXTPControl::FromUI(pCmdUI) ? "update from control" : "update from elsewhere");
    }

    DECLARE_MESSAGE_MAP()
};

// kPlain has a command handler but no update handler, which is enough for its control to be
// enabled. An id with neither, such as 9199, ends up disabled.
BEGIN_MESSAGE_MAP(Site, CWnd)
    ON_MESSAGE(XTPM_CREATECONTROL, &Site::OnCreateControl)
    ON_MESSAGE(XTPM_AFTERCREATECONTROL, &Site::OnAfterCreate)
    ON_MESSAGE(XTPM_CREATECOMMANDBAR, &Site::OnCreateBar)
    ON_COMMAND(kPlain, &Site::OnPlain)
    ON_COMMAND(kDisabled, &Site::OnDisabled)
    ON_UPDATE_COMMAND_UI(kDisabled, &Site::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kChecked, &Site::OnUpdateChecked)
END_MESSAGE_MAP()

} // namespace

TEST(CXTPCommandBar, ButtonsComeFromTheSiteOrTheTypeItNames)
{
    Site site;
    CXTPToolBar bar;
    bar.SetOwner(&site);
    // The 0 is a separator: it makes no control but starts a group at the next one, so four ids
    // give three controls and the fly-out begins a group.
    const UINT ids[] = {kLabelId, 0, kFlyoutId, kPlain};
    ASSERT_TRUE(bar.SetButtons(ids));

    CXTPControls* controls = bar.GetControls();
    ASSERT_EQ(controls->GetCount(), 3);
    EXPECT_NE(dynamic_cast<CXTPControlLabel*>(controls->GetAt(0)), nullptr);
    auto* flyout = dynamic_cast<CXTPControlPopup*>(controls->GetAt(1));
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->GetType(), xtpControlSplitButtonPopup);
    EXPECT_EQ(flyout->GetStyle(), xtpButtonIcon);
    EXPECT_TRUE(flyout->GetBeginGroup());
    EXPECT_EQ(controls->GetAt(2)->GetType(), xtpControlButton);
    // Each button is created and reported before the next is asked for, and the separator sends no
    // message.
    EXPECT_EQ(site.log, (std::vector<std::string>{"create 9101 bar", "created 9101", "create 9102 bar",
                                                  "created 9102 group", "create 9103 bar", "created 9103"}));

    // The fly-out's popup bar is asked for once, when first needed.
    site.log.clear();
    CXTPCommandBar* popup = flyout->GetCommandBar();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(flyout->GetCommandBar(), popup);
    EXPECT_EQ(site.log, std::vector<std::string>{"bar 9102"});
    EXPECT_EQ(popup->GetSite(), &site);
    // The last argument decides whether popup bars are searched too. kChecked exists only in the
    // fly-out's bar, so without it the result is null.
    EXPECT_EQ(controls->FindControl(0, kChecked, false, true), popup->GetControls()->GetAt(1));
    EXPECT_EQ(controls->FindControl(0, kChecked, false, false), nullptr);

    // A bar without an owner has no site to ask, so SetButtons fails.
    CXTPToolBar orphan;
    EXPECT_FALSE(orphan.SetButtons(ids));
}

TEST(CXTPCommandBar, ControlsRunAndUpdateThroughTheirBar)
{
    Site site;
    CXTPToolBar bar;
    bar.SetOwner(&site);
    CXTPControl* plain = bar.GetControls()->Add(xtpControlButton, kPlain);
    CXTPControl* disabled = bar.GetControls()->Add(xtpControlButton, kDisabled);
    CXTPControl* checked = bar.GetControls()->Add(xtpControlButton, kChecked);
    CXTPControl* unhandled = bar.GetControls()->Add(xtpControlButton, 9199);
    CXTPControl* manual = bar.GetControls()->Add(xtpControlButton, 9198);
    manual->SetFlags(xtpFlagManualUpdate);

    bar.UpdateCmdUI();
    EXPECT_TRUE(plain->GetEnabled());
    EXPECT_FALSE(disabled->GetEnabled());
    EXPECT_EQ(checked->GetChecked(), 1);
    EXPECT_FALSE(unhandled->GetEnabled()); // no handler: disabled
    EXPECT_TRUE(manual->GetEnabled());     // left alone
    EXPECT_TRUE(checked->GetAction()->isChecked());
    EXPECT_FALSE(disabled->GetAction()->isEnabled());

    plain->OnExecute();
    disabled->OnExecute();
    // No UpdateCmdUI follows this change, yet the next OnExecute runs the command, so executing
    // asks the site for the state afresh.
    site.disabled = false;
    disabled->OnExecute();
    // "disabled ran" appears once although the control was executed twice: the first call was
    // stopped by the update handler.
    std::vector<std::string> expected{"update from control", "plain ran", "disabled ran"};
    EXPECT_EQ(site.log, expected);

    // A control that stands for another command runs that one.
    unhandled->SetExecuteID(kPlain);
    unhandled->OnExecute();
    EXPECT_EQ(site.log.back(), "plain ran");
}

TEST(CXTPCommandBar, MenusLoadFromMenuResources)
{
    // Four entries become three controls, since the separator turns into a group start on the
    // entry after it. The popup "More" is empty but still counts.
    InstallMenuResource(9100, {MenuItemDef::Popup("&File", {MenuItemDef::Command(kPlain, "&Plain"),
                                                             MenuItemDef::Separator(),
                                                             MenuItemDef::Command(kChecked, {}),
                                                             MenuItemDef::Popup("More", {})})});
    Site site;
    CXTPMenuBar menuBar;
    menuBar.SetOwner(&site);
    // Nothing is installed under 9199, so loading reports false and the bar can still be loaded
    // afterwards.
    EXPECT_FALSE(menuBar.LoadMenuBar(9199));
    ASSERT_TRUE(menuBar.LoadMenuBar(9100));
    ASSERT_EQ(menuBar.GetControls()->GetCount(), 1);
    auto* file = dynamic_cast<CXTPControlPopup*>(menuBar.GetControls()->GetAt(0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetCaption(), "&File");
    CXTPControls* items = file->GetCommandBar()->GetControls();
    ASSERT_EQ(items->GetCount(), 3);
    EXPECT_EQ(items->GetAt(0)->GetCaption(), "&Plain");
    EXPECT_TRUE(items->GetAt(1)->GetBeginGroup());
    EXPECT_EQ(file->GetCommandBar()->GetSite(), &site);
    // The word "menu" shows that bToolBar is not set for items of a menu. The first request is for
    // the first command inside "&File", not for the popup itself.
    EXPECT_EQ(site.log.front(), "create 9103 menu");

    // Opening the menu brings its states up to date and shows its items.
    QMenu* menu = static_cast<CXTPPopupBar*>(file->GetCommandBar())->GetMenu();
    // Emitting the signal by hand runs OnPopup without opening a window.
    emit menu->aboutToShow();
    EXPECT_EQ(items->GetAt(1)->GetChecked(), 1);
    EXPECT_EQ(menu->actions().size(), 4); // three items and a separator
    // The actions are plain, separator, checked and "More", so the separator stands at index 1.
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
}

TEST(CXTPControlComboBox, KeepsItsListWithoutAWidget)
{
    CXTPControlComboBox combo;
    combo.AddString("Normal");
    combo.AddString("Multiply");
    combo.InsertString(0, "Dissolve");
    // After the insertion at 0 the list reads Dissolve, Normal, Multiply, so index 2 is Multiply.
    EXPECT_TRUE(combo.SetCurSel(2));
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "Multiply");
    // The search ignores case and begins after the given index: -1 covers the whole list, while 2,
    // the last item, leaves nothing and does not wrap round to the start.
    EXPECT_EQ(combo.FindString(-1, "mul"), 2);
    EXPECT_EQ(combo.FindString(2, "mul"), -1);
    EXPECT_TRUE(combo.DeleteString(0));
    EXPECT_EQ(combo.GetCurSel(), 1); // the selection follows its item
    // Two items remain, so index 5 is out of range; both calls refuse it with false.
    EXPECT_FALSE(combo.SetCurSel(5));
    EXPECT_FALSE(combo.DeleteString(5));
    EXPECT_FALSE(combo.GetDroppedState());
}
