/*
 * Assembles the Paths tab from a new tree model, the stored row height, a menu and a row of
 * buttons. The menu is registered under a name, by which GetPaneMenu finds it again. Buttons carry
 * only command ids, so their effect is decided by whichever target handles the command.
 */
#include "src/panels/paths/PathManagerDlg.h"

#include "platform/ui/core/MenuMgr.h"
#include "src/panels/paths/PathsCommandIds.h"
#include "src/panels/paths/PathsTabStrings.h"
#include "src/panels/paths/PathsTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/settings/Preferences.h"

#include <QImage>

namespace {
constexpr UINT kPathsTabMenu = 697;
constexpr char kPathsTabMenuName[] = "PathsTab";

struct PathsButton {
    UINT id;
    int cell; // in the 96 by 16 strip
};
// Buttons are added in this order, while the cell picks the picture: with cells 16 wide, cell 3
// starts at pixel 48.
constexpr PathsButton kPathsButtons[] = {{ID_PATH_NEW, 0},    {ID_PATH_FROM_SELECTION, 3}, {ID_PATH_TO_SELECTION, 2},
                                         {ID_PATH_STROKE, 1}, {ID_PATH_FILL, 5},           {ID_PATH_DELETE, 4}};
} // namespace

CPathManagerDlg::CPathManagerDlg()
    : CTreeButtonsTab(kTemplateId, kTreeId, std::make_unique<CPathsTreeModel>(), GetPreferences().GetPathsTabItemHeight())
{
    InstallMenuResource(kPathsTabMenu, CPathsTreeModel::PathMenu());
    OUIMenuMgr::Instance().RegisterDefaultMenu(kPathsTabMenuName, kPathsTabMenu, 0);
    const QImage strip(QStringLiteral(":/bitmaps/1182.png"));
    // The id also finds the button's text, so a new entry needs a string in PathsTabStrings.
    for (const PathsButton& entry : kPathsButtons)
        AddButton(entry.id, strip, entry.cell,
                  OCResString(entry.id, PathsTabStrings::Module()).str());
}

// The cast holds because the constructor gives the base class a CPathsTreeModel; the two must
// change together.
CPathsTreeModel& CPathManagerDlg::GetTreeModel() const { return static_cast<CPathsTreeModel&>(GetTree().Model()); }

const std::vector<MenuItemDef>* CPathManagerDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kPathsTabMenuName);
}
