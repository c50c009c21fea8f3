/*
 * Registers a maker for each preference page that edits the shell. A maker looks up what it needs
 * when it runs, not at registration, so it sees the main frame as it is when the page is wanted.
 * The pages that edit the frame's tabs or command bars get null from their maker when that part is
 * missing.
 */
#include "src/app/shell/ShellPreferencePages.h"

#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/ShortcutsPreferencesPage.h"
#include "src/app/shell/XTPStyleManager.h"
#include "src/dialogs/preferences/CommandsPreferencesPage.h"
#include "src/dialogs/preferences/PreferencePageMakers.h"
#include "src/dialogs/preferences/StudioPreferencesPage.h"
#include "src/dialogs/preferences/ToolbarsPreferencesPage.h"
#include "src/dialogs/preferences/UIPreferencesPage.h"

namespace {

// The style manager's theme, applied to the bars and every frame when it changes.
class CStyleManagerTheme : public IUIThemeSettings {
public:
    int GetTheme() const override { return XTPStyleManager::Instance().GetTheme(); }
    // The static instance behind these calls holds the theme; this adapter keeps no state, so the
    // page and the bars cannot disagree.
    void SetTheme(int theme) override { XTPStyleManager::Instance().SetTheme(theme, true); }
    bool GetGlass() const override { return XTPStyleManager::Instance().GetGlass(); }
    void SetGlass(bool glass) override { XTPStyleManager::Instance().SetGlass(glass, true); }
};

// The Customize page's categories: the main menu's, then all commands, the whole menus and
// new menus.
CCommandCategories MainMenuCategories()
{
    // The order of these calls matters to the list the user sees: the menu's own categories are
    // added before the special ones.
    CCommandCategories categories;
    categories.AddMenuCategories(IDR_MAINMENU, true);
    categories.InsertAllCommands(CPreferencesPage::PageText(9169).toStdString());
    categories.InsertMenus(IDR_MAINMENU, CPreferencesPage::PageText(9174).toStdString());
    categories.AddNewMenu(CPreferencesPage::PageText(9162).toStdString(), OCResString(XTP_IDS_NEWMENU).str());
    return categories;
}

CStyleManagerTheme& ShellTheme()
{
    // Built on first use and kept until the program exits, so the reference given to a page stays
    // valid after the maker returns.
    static CStyleManagerTheme theme;
    return theme;
}

} // namespace

void RegisterShellPreferencePages()
{
    AddPreferencePageMaker(kUIPagePlace, [](QWidget* dialog) -> CPreferencesPage* {
        return new CUIPreferencesPage(GetPreferences(), ShellTheme(), dialog);
    });
    AddPreferencePageMaker(kStudioPagePlace, [](QWidget* dialog) -> CPreferencesPage* {
        // The cast gives null both when there is no main window and when it is of another class,
        // so one test covers both.
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame || !frame->GetStudioTabs()) return nullptr;
        return new CStudioPreferencesPage(frame->GetStudioTabs()->GetDockTabManager(), dialog);
    });
    AddPreferencePageMaker(kShortcutsPagePlace,
                           [](QWidget* dialog) -> CPreferencesPage* { return new CShortcutsPreferencesPage(dialog); });
    AddPreferencePageMaker(kToolbarsPagePlace, [](QWidget* dialog) -> CPreferencesPage* {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame || !frame->GetCommandBars()) return nullptr;
        return new CToolbarsPreferencesPage(*frame->GetCommandBars(), dialog);
    });
    AddPreferencePageMaker(kCustomizePagePlace, [](QWidget* dialog) -> CPreferencesPage* {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        // The categories are built from the main menu, so its resource must load as well before
        // the page is made.
        if (!frame || !frame->GetCommandBars() || !LoadMenuResource(IDR_MAINMENU)) return nullptr;
        return new CCommandsPreferencesPage(MainMenuCategories(), *frame->GetCommandBars(), dialog);
    });
}
