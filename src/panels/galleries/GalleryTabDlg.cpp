/*
 * Keeps a category combo box and a gallery window in step inside one docked tab, with optional
 * buttons beneath. The combo's indexes are the manager's group indexes, so a choice passes
 * straight to the window, and the window's own group change passes straight back. The tab also
 * observes the manager and refills or trims the list when groups change. Commands it does not
 * consume go on to the base dialog, and the buttons' enabled state is asked for through OnCmdMsg.
 */
#include "src/panels/galleries/GalleryTabDlg.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuResource.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/panels/galleries/GalleryTabStrings.h"

namespace {

constexpr int kGalleryTabButtonWidth = 26;
constexpr int kGalleryTabButtonHeight = 23;

// A button over a command id: its tool tip is the text after the line break of the id's text.
FlexiDlgButton* MakeGalleryTabButton(QWidget* parent, UINT id, const char* face)
{
    auto* button = new FlexiDlgButton(parent);
    button->SetDlgCtrlID(id);
    button->SetWindowText(face);
    const std::string text = OCResString(id, GalleryTabStrings::Module()).str();
    const std::size_t tip = text.find('\n');
    button->setToolTip(QString::fromStdString(tip == std::string::npos ? text : text.substr(tip + 1)));
    return button;
}

} // namespace

// m_manager is declared before m_gallery, so it is initialised while the parameter still owns the
// window; with the two members swapped, gallery would be null when GetManager is called.
CGalleryTabDlg::CGalleryTabDlg(const Ids& ids, UINT templateId, std::unique_ptr<CGalleryWnd> gallery,
                               std::vector<MenuItemDef> menu)
    : LXDockDialogBase(templateId), m_ids(ids), m_manager(gallery->GetManager()), m_gallery(std::move(gallery))
{
    InstallMenuResource(ids.menu, std::move(menu));
    OUIMenuMgr::Instance().RegisterDefaultMenu(ids.menuName, ids.menu, 0);
    m_manager.AddObserver(this);
    m_combo = new CComboBox(this);
    m_combo->SetDlgCtrlID(ids.combo);
    m_combo->setToolTip(QString::fromStdString(OCResString(ids.combo, GalleryTabStrings::Module()).str()));
    if (ids.create) m_create = MakeGalleryTabButton(this, ids.create, "+");
    if (ids.remove) m_remove = MakeGalleryTabButton(this, ids.remove, "-");
    m_gallery->setParent(this);
    m_gallery->SetDlgCtrlID(ids.gallery);
    m_gallery->show();
    FillCategoryList();
    LayOut();
}

CGalleryTabDlg::~CGalleryTabDlg()
{
    // The window lets its group go before the tab stops using the manager.
    m_gallery.reset();
    m_manager.RemoveObserver(this);
}

const std::vector<MenuItemDef>* CGalleryTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(m_ids.menuName);
}

void CGalleryTabDlg::FillCategoryList()
{
    m_combo->ResetContent();
    for (int group = 0; group < m_manager.GetGroupCount(); ++group) m_combo->AddString(m_manager.GetGroup(group)->GetName());
    m_combo->SetCurSel(m_gallery->GetShownGroup());
}

void CGalleryTabDlg::RunCategoryCommand(int which)
{
    static constexpr UINT kGalleryCommands[] = {CGalleryWnd::ID_ADD_CATEGORY, CGalleryWnd::ID_EDIT_CATEGORY,
                                                CGalleryWnd::ID_DELETE_CATEGORY};
    if (which >= 0 && which < 3) m_gallery->SendMessage(WM_COMMAND, kGalleryCommands[which], 0);
}

bool CGalleryTabDlg::IsShownCategoryEditable() const
{
    return m_gallery->GetShownGroup() >= 0 && m_gallery->IsGroupEditable();
}

void CGalleryTabDlg::OnGroupMoved(CGalleryObserver*, int, int)
{
    if (m_ids.refillOnMove) FillCategoryList();
}

// Removing the entry at the same index keeps the entries after it aligned with the manager's
// groups; an index outside the list is ignored.
void CGalleryTabDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (group >= 0 && group < m_combo->GetCount()) m_combo->removeItem(group);
}

void CGalleryTabDlg::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : {m_create, m_remove}) {
        if (!button) continue;
        CCmdUI state(button->GetDlgCtrlID());
        // The handler for the button's id writes its answer into state, which the next line reads.
        OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        button->setEnabled(state.IsEnabled());
    }
}

bool CGalleryTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control id and the high word the notification: 0x000108AF gives id 2223
    // and code 1, which is CBN_SELCHANGE.
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == m_ids.combo && code == CBN_SELCHANGE) {
        m_gallery->SelectGroup(m_combo->GetCurSel());
        return true;
    }
    if (id == m_ids.gallery && code == CGalleryWnd::kGroupChanged) {
        m_combo->SetCurSel(m_gallery->GetShownGroup());
        return true;
    }
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

void CGalleryTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

// Stacks header, combo, gallery and buttons from the top. At 200 by 300 with no header, a combo 20
// high and buttons, the gallery starts at 25 and is 300 - 25 - 30 = 245 high, ending at 270, and
// the buttons fill 277 to 300. The max calls keep sizes from going negative in a tiny tab.
void CGalleryTabDlg::LayOut()
{
    const int cx = width(), cy = height();
    const int top = LayOutHeader(cx);
    const int comboHeight = m_combo->sizeHint().height();
    m_combo->setGeometry(2, top, std::max(cx - 4, 0), comboHeight);
    const int buttonsHeight = m_create || m_remove ? 30 : 0;
    const int galleryTop = top + comboHeight + 5;
    m_gallery->setGeometry(2, galleryTop, std::max(cx - 4, 0), std::max(cy - galleryTop - buttonsHeight, 0));
    if (m_create) m_create->setGeometry(2, cy - 23, kGalleryTabButtonWidth, kGalleryTabButtonHeight);
    if (m_remove) m_remove->setGeometry(31, cy - 23, kGalleryTabButtonWidth, kGalleryTabButtonHeight);
}
