#include "src/panels/channels/ChannelsTabDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/panels/channels/ChannelsTabStrings.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/panels/tree/LXTreeCtrl.h"
#include "src/settings/Preferences.h"

namespace {
constexpr UINT kChannelsTabMenu = 1092;
constexpr char kChannelsTabMenuName[] = "ChannelsTab";

struct ChannelsButton {
    UINT id;
    bool layersStrip; // the cell is in the Layers tab's strip
    int cell;
};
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
    : LXDockDialogBase(kTemplateId), m_tabStrip(QStringLiteral(":/bitmaps/1182.png")),
      m_layersStrip(QStringLiteral(":/bitmaps/4198.png")),
      m_tree(new CLXTreeCtrl(std::make_unique<CChannelsTreeModel>(), this))
{
    InstallChannelsTabMenu();
    m_tree->SetDlgCtrlID(kTreeId);
    m_tree->Model().SetDefaultItemHeight(GetPreferences().GetChannelsTabItemHeight());
    for (const ChannelsButton& entry : kChannelsButtons) {
        auto* button = new FlexiDlgButton(this);
        button->SetDlgCtrlID(entry.id);
        const QImage& strip = entry.layersStrip ? m_layersStrip : m_tabStrip;
        if (!strip.isNull()) button->SetImages(strip.copy(entry.cell * 16, 0, 16, 16), 0);
        const std::string prompt = OCResString(entry.id, ChannelsTabStrings::Module()).str();
        const std::size_t tip = prompt.find('\n');
        if (tip != std::string::npos) button->setToolTip(QString::fromStdString(prompt.substr(tip + 1)));
        m_buttons.push_back(button);
    }
    UpdateThemeColours();
    LayOut();
}

CChannelsTabDlg::~CChannelsTabDlg() = default;

CChannelsTreeModel& CChannelsTabDlg::GetTreeModel() const
{
    return static_cast<CChannelsTreeModel&>(m_tree->Model());
}

const std::vector<MenuItemDef>* CChannelsTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kChannelsTabMenuName);
}

void CChannelsTabDlg::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : m_buttons) {
        CCmdUI state(button->GetDlgCtrlID());
        state.DoUpdate(this, true);
        button->setEnabled(state.IsEnabled());
    }
}

void CChannelsTabDlg::UpdateThemeColours()
{
    LXDockDialogBase::UpdateThemeColours();
    m_tree->SetBackground(LXTreeColours::kButtonFace);
    for (const auto& row : m_tree->Model().GetRoot().GetChildren()) row->SetBackground(LXTreeColours::kButtonFace);
}

void CChannelsTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CChannelsTabDlg::LayOut()
{
    const int w = width(), h = height();
    m_tree->setGeometry(1, 5, std::max(0, w - 2), std::max(0, h - 31));
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i) m_buttons[i]->setGeometry(5 + 26 * int(i), h - 23, 26, 23);
    m_buttons.back()->setGeometry(w - 31, h - 23, 26, 23);
}
