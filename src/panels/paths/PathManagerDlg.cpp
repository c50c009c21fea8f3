#include "src/panels/paths/PathManagerDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/panels/paths/PathsCommandIds.h"
#include "src/panels/paths/PathsTabStrings.h"
#include "src/panels/paths/PathsTreeModel.h"
#include "src/panels/tree/LXTreeCtrl.h"
#include "src/settings/Preferences.h"

namespace {
constexpr UINT kPathsTabMenu = 697;
constexpr char kPathsTabMenuName[] = "PathsTab";

struct PathsButton {
    UINT id;
    int cell; // in the 96 by 16 strip
};
constexpr PathsButton kPathsButtons[] = {{ID_PATH_NEW, 0},    {ID_PATH_FROM_SELECTION, 3}, {ID_PATH_TO_SELECTION, 2},
                                         {ID_PATH_STROKE, 1}, {ID_PATH_FILL, 5},           {ID_PATH_DELETE, 4}};

void InstallPathsTabMenu()
{
    InstallMenuResource(kPathsTabMenu, CPathsTreeModel::PathMenu());
    OUIMenuMgr::Instance().RegisterDefaultMenu(kPathsTabMenuName, kPathsTabMenu, 0);
}
} // namespace

CPathManagerDlg::CPathManagerDlg()
    : LXDockDialogBase(kTemplateId), m_strip(QStringLiteral(":/bitmaps/1182.png")),
      m_tree(new CLXTreeCtrl(std::make_unique<CPathsTreeModel>(), this))
{
    InstallPathsTabMenu();
    m_tree->SetDlgCtrlID(kTreeId);
    m_tree->Model().SetDefaultItemHeight(GetPreferences().GetPathsTabItemHeight());
    for (const PathsButton& entry : kPathsButtons) {
        auto* button = new FlexiDlgButton(this);
        button->SetDlgCtrlID(entry.id);
        if (!m_strip.isNull()) button->SetImages(m_strip.copy(entry.cell * 16, 0, 16, 16), 0);
        const std::string prompt = OCResString(entry.id, PathsTabStrings::Module()).str();
        const std::size_t tip = prompt.find('\n');
        if (tip != std::string::npos) button->setToolTip(QString::fromStdString(prompt.substr(tip + 1)));
        m_buttons.push_back(button);
    }
    UpdateThemeColours();
    LayOut();
}

CPathManagerDlg::~CPathManagerDlg() = default;

CPathsTreeModel& CPathManagerDlg::GetTreeModel() const { return static_cast<CPathsTreeModel&>(m_tree->Model()); }

const std::vector<MenuItemDef>* CPathManagerDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kPathsTabMenuName);
}

void CPathManagerDlg::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : m_buttons) {
        CCmdUI state(button->GetDlgCtrlID());
        state.DoUpdate(this, true);
        button->setEnabled(state.IsEnabled());
    }
}

void CPathManagerDlg::UpdateThemeColours()
{
    LXDockDialogBase::UpdateThemeColours();
    m_tree->SetBackground(LXTreeColours::kButtonFace);
    for (const auto& row : m_tree->Model().GetRoot().GetChildren()) row->SetBackground(LXTreeColours::kButtonFace);
}

void CPathManagerDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CPathManagerDlg::LayOut()
{
    const int w = width(), h = height();
    m_tree->setGeometry(1, 5, std::max(0, w - 2), std::max(0, h - 31));
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i) m_buttons[i]->setGeometry(5 + 26 * int(i), h - 23, 26, 23);
    m_buttons.back()->setGeometry(w - 31, h - 23, 26, 23);
}
