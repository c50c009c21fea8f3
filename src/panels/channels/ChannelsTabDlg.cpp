/*
 * Assembles the Channels tab on top of the generic tree-with-buttons tab. The constructor gives
 * the base a channel tree model and the stored row height, then installs the pane menu and adds
 * the buttons in table order. The menu is registered under a name, and GetPaneMenu looks it up by
 * that same name, so the constructor has to run first.
 */
#include "src/panels/channels/ChannelsTabDlg.h"

#include "platform/ui/core/MenuMgr.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/panels/channels/ChannelsTabStrings.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/settings/Preferences.h"

#include <QImage>

namespace {
constexpr UINT kChannelsTabMenu = 1092;
constexpr char kChannelsTabMenuName[] = "ChannelsTab";

struct ChannelsButton {
    UINT id;
    bool layersStrip; // the cell is in the Layers tab's strip
    int cell;
};
// The channel-from-selection button takes cell 14 of the Layers strip; the others take cells 0, 2
// and 4 of the tab's own strip.
constexpr ChannelsButton kChannelsButtons[] = {
    {ID_CHANNEL_NEW, false, 0}, {ID_CHANNEL_FROM_SELECTION, true, 14}, {ID_CHANNEL_TO_SELECTION, false, 2},
    {ID_CHANNEL_DELETE, false, 4}};

void InstallChannelsTabMenu()
{
    InstallMenuResource(kChannelsTabMenu,
                        {MenuItemDef::Command(ID_CHANNELS_SMALL_THUMBNAILS, "Small Thumbnails"),
                         MenuItemDef::Command(ID_CHANNELS_LARGE_THUMBNAILS, "Large Thumbnails"), MenuItemDef::Separator(),
                         MenuItemDef::Command(ID_CHANNELS_SHOW_IN_COLOUR, "Show Channels in Colour")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kChannelsTabMenuName, kChannelsTabMenu, 0);
}
} // namespace

CChannelsTabDlg::CChannelsTabDlg()
    : CTreeButtonsTab(kTemplateId, kTreeId, std::make_unique<CChannelsTreeModel>(),
                      GetPreferences().GetChannelsTabItemHeight())
{
    InstallChannelsTabMenu();
    const QImage tabStrip(QStringLiteral(":/bitmaps/1182.png")), layersStrip(QStringLiteral(":/bitmaps/4198.png"));
    for (const ChannelsButton& entry : kChannelsButtons) {
        const QImage& strip = entry.layersStrip ? layersStrip : tabStrip;
        AddButton(entry.id, strip, entry.cell,
                  OCResString(entry.id, ChannelsTabStrings::Module()).str());
    }
}

CChannelsTreeModel& CChannelsTabDlg::GetTreeModel() const
{
    // The unchecked cast holds only because the constructor passes a CChannelsTreeModel to the
    // base; change both together.
    return static_cast<CChannelsTreeModel&>(GetTree().Model());
}

const std::vector<MenuItemDef>* CChannelsTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kChannelsTabMenuName);
}
