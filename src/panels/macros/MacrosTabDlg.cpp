/*
 * Builds the tab's window and keeps the category list, the tree and the command buttons in step. A
 * pick in the list arrives in OnCommand and becomes the tree's category. The tree answers with a
 * command of its own, which sets the list again, so the tree holds the current category and the
 * list mirrors it by index. Buttons and menu items get their enabled state by sending an update
 * request through the command route, and the pane interface hands its questions on to the tree's
 * model. The tree has to exist before the list is filled, because filling reads its category.
 */
#include "src/panels/macros/MacrosTabDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuResource.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosTabStrings.h"
#include "src/panels/macros/MacrosTreeCtrl.h"

#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>

namespace {

constexpr UINT kMacrosTemplate = 994;
constexpr UINT kMacrosTabMenu = 1103;
constexpr UINT kMacrosTreeMenu = 1030;
constexpr char kMacrosTabMenuName[] = "MacrosTab";
constexpr int kMacroButtonWidth = 26;
constexpr int kMacroButtonHeight = 23;

// The buttons in their order, with the faces they show.
constexpr std::pair<UINT, const char*> kMacroButtons[] = {
    {CMacrosCt::ID_STOP_RECORDING, "\u25A0"}, {CMacrosCt::ID_START_RECORDING, "\u25CF"},
    {CMacrosCt::ID_PLAY, "\u25B6"},           {CMacrosCt::ID_NEW_CATEGORY, "C"},
    {CMacrosCt::ID_NEW_MACRO, "+"},           {CMacrosCt::ID_DELETE, "-"},
};

// Runs from the constructor, so both menus are installed before GetPaneMenu or TreeMenuItems looks
// them up.
void InstallMacrosMenus()
{
    using C = CMacrosCt;
    InstallMenuResource(kMacrosTabMenu, {MenuItemDef::Command(C::ID_NEW_CATEGORY, "New Category..."),
                                         MenuItemDef::Command(C::ID_EDIT_CATEGORY, "Edit Category..."),
                                         MenuItemDef::Command(C::ID_DELETE_CATEGORY, "Delete Category"),
                                         MenuItemDef::Separator(),
                                         MenuItemDef::Command(C::ID_START_RECORDING, "Start Recording"),
                                         MenuItemDef::Command(C::ID_STOP_RECORDING, "Stop Recording"),
                                         MenuItemDef::Command(C::ID_PLAY, "Play")});
    InstallMenuResource(kMacrosTreeMenu, {MenuItemDef::Command(C::ID_NEW_MACRO, "New Macro..."),
                                          MenuItemDef::Command(C::ID_MACRO_OPTIONS, "Macro Options..."),
                                          MenuItemDef::Command(C::ID_DELETE, "Delete"),
                                          MenuItemDef::Command(C::ID_DUPLICATE, "Duplicate"),
                                          MenuItemDef::Separator(),
                                          MenuItemDef::Command(C::ID_INSERT_PAUSE, "Insert Pause..."),
                                          MenuItemDef::Command(C::ID_EDIT_PAUSE, "Edit Pause..."),
                                          MenuItemDef::Separator(),
                                          MenuItemDef::Command(C::ID_CUT, "Cut"),
                                          MenuItemDef::Command(C::ID_COPY, "Copy"),
                                          MenuItemDef::Command(C::ID_PASTE, "Paste")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kMacrosTabMenuName, kMacrosTabMenu, 0);
}

} // namespace

CMacrosTabDlg::CMacrosTabDlg() : LXDockDialogBase(kMacrosTemplate)
{
    InstallMacrosMenus();
    GetMacroManager().AddObserver(this);
    m_combo = new CComboBox(this);
    m_combo->SetDlgCtrlID(kComboId);
    m_tree = new CMacrosTreeCtrl(GetMacroManager(), this);
    m_tree->onContextMenu = [this](QPoint global) { ShowTreeMenu(global); };
    for (const auto& [id, face] : kMacroButtons) {
        auto* button = new FlexiDlgButton(this);
        button->SetDlgCtrlID(id);
        button->SetWindowText(face);
        const std::string text = MacrosTabStrings::Text(id);
        // Only the part after the line break becomes the tip: in "Play\nPlay" the break is at 4,
        // so the tip starts at 5. For a text without a break, find gives npos, which wraps to 0
        // when 1 is added, and the whole text is shown.
        button->setToolTip(QString::fromStdString(text.substr(text.find('\n') + 1)));
        // The order counts: LayOut places the last button, Delete, apart from the others.
        m_buttons.push_back(button);
    }
    FillGroups();
    LayOut();
}

CMacrosTabDlg::~CMacrosTabDlg()
{
    delete m_tree; // lets its category go before the tab stops using the gallery
    GetMacroManager().RemoveObserver(this);
}

const std::vector<MenuItemDef>* CMacrosTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kMacrosTabMenuName);
}

// Entries are added in gallery order without gaps, so an entry's index is its group number.
// OnCommand and OnGroupDeleted rely on that.
void CMacrosTabDlg::FillGroups()
{
    m_combo->ResetContent();
    const CMacroManager& manager = GetMacroManager();
    for (int group = 0; group < manager.GetGroupCount(); ++group) m_combo->AddString(manager.GetGroup(group)->GetName());
    m_combo->SetCurSel(m_tree->GetCategory());
}

// Takes out the single entry instead of calling FillGroups, since the notice comes while the
// gallery still lists the group and a refill would bring it back.
void CMacrosTabDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (group >= 0 && group < m_combo->GetCount()) m_combo->removeItem(group);
}

// The result of OnCmdMsg is ignored; the answer is whatever the handlers leave in the state
// object.
bool CMacrosTabDlg::IsCommandEnabled(UINT id)
{
    CCmdUI state(id);
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.IsEnabled();
}

void CMacrosTabDlg::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : m_buttons) button->setEnabled(IsCommandEnabled(button->GetDlgCtrlID()));
}

// Works on a copy, so the two extra commands never enter the installed menu. Both keys must be
// held: Ctrl alone or Shift alone gives the plain menu. Without the menu resource the list is
// empty.
std::vector<MenuItemDef> CMacrosTabDlg::TreeMenuItems(Qt::KeyboardModifiers held)
{
    const std::vector<MenuItemDef>* menu = LoadMenuResource(kMacrosTreeMenu);
    if (!menu) return {};
    std::vector<MenuItemDef> items = *menu;
    if (held.testFlags(Qt::ControlModifier | Qt::ShiftModifier)) {
        items.push_back(MenuItemDef::Separator());
        items.push_back(MenuItemDef::Command(ID_IMPORT_STRINGS, "Import Strings"));
        items.push_back(MenuItemDef::Command(ID_EXPORT_STRINGS, "Export Strings"));
    }
    return items;
}

void CMacrosTabDlg::ShowTreeMenu(QPoint global)
{
    QMenu popup(this);
    for (const MenuItemDef& item : TreeMenuItems(QGuiApplication::queryKeyboardModifiers())) {
        if (item.kind == MenuItemDef::Kind::Separator) {
            popup.addSeparator();
            continue;
        }
        const UINT id = item.id;
        CWnd* main = AfxGetMainWnd();
        // The string commands go to the main window and are left out when there is none; the rest
        // go to this tab.
        CWnd* receiver = id == ID_IMPORT_STRINGS || id == ID_EXPORT_STRINGS ? main : this;
        if (!receiver) continue;
        QAction* action = popup.addAction(QString::fromStdString(item.text), [receiver, id] {
            // A high word of 0 marks the message as a menu choice, so OnCommand does not take it
            // for a notification from the list or the tree.
            receiver->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
        });
        // Only commands sent to this tab are asked for their state; those for the main window stay
        // enabled.
        action->setEnabled(receiver != this || IsCommandEnabled(id));
    }
    popup.exec(global);
}

void CMacrosTabDlg::SetDropHandler(std::function<void(const MacroDrop&)> handler) { m_tree->GetModel().onDrop = std::move(handler); }

CMacroManager& CMacrosTabDlg::GetManager() const { return GetMacroManager(); }

int CMacrosTabDlg::GetCurrentCategory() const { return m_tree->GetCategory(); }

CMacroItem* CMacrosTabDlg::GetSelectedMacro() const { return m_tree->GetModel().GetSelectedMacro(); }

CCmd* CMacrosTabDlg::GetSelectedStep() const { return m_tree->GetModel().GetSelectedStep(); }

bool CMacrosTabDlg::SelectRow(const CMacroItem* macro, const CCmd* step) { return m_tree->GetModel().SelectRow(macro, step); }

// The model compares the sender of a gallery change with itself, so a category added on behalf of
// this observer is shown at once.
CGalleryObserver* CMacrosTabDlg::GetObserver() { return &m_tree->GetModel(); }

// The low word is the control or command id and the high word the notification code. Both have to
// match before the tab handles the message itself; everything else goes on to the base class.
bool CMacrosTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == kComboId && code == CBN_SELCHANGE) {
        m_tree->SetCategory(m_combo->GetCurSel());
        return true;
    }
    if (id == CMacrosTreeCtrl::kControlId && code == CMacrosTreeCtrl::kCategoryChanged) {
        m_combo->SetCurSel(m_tree->GetCategory());
        return true;
    }
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

void CMacrosTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

// With a width of 200, a height of 300 and a list 20 high, the tree starts at 25 and is 243 high,
// ending at 268, and the buttons start at 277. The first five stand at 5, 31, 57, 83 and 109, and
// Delete at 169, which leaves 5 to the right edge. Tree and list sizes are held at 0 or more in a
// very small window.
void CMacrosTabDlg::LayOut()
{
    const int cx = width(), cy = height();
    const int comboHeight = m_combo->sizeHint().height();
    m_combo->setGeometry(2, 0, std::max(cx - 4, 0), comboHeight);
    m_tree->setGeometry(2, comboHeight + 5, std::max(cx - 2, 0), std::max(cy - comboHeight - 37, 0));
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(5 + 26 * int(i), cy - 23, kMacroButtonWidth, kMacroButtonHeight);
    m_buttons.back()->setGeometry(cx - 31, cy - 23, kMacroButtonWidth, kMacroButtonHeight);
}

void RegisterMacrosTab(StudioTabRegistry& tabs)
{
    tabs.Add(CMacrosCt::kPaneId, [] { return std::make_unique<CMacrosTabDlg>(); });
}
