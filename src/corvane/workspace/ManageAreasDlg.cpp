/*
 * Lets the user reorder, rename and delete names held in m_names, with m_order beside it giving
 * each name's position at opening. The buttons arrive in OnCommand and lead to the row methods,
 * which check their own rule, change the vectors, refill the list box and select a row again,
 * which also updates the buttons. The edits go straight into the vectors and Cancel does not undo
 * them, so a caller should take the results only after IDOK. Renaming asks through RenameAreaDlg,
 * a second dialog that gets the duplicate check as a callback.
 */
#include "src/corvane/workspace/ManageAreasDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/workspace/Theme.h"

#include <algorithm>

namespace OndixCorvane {

ManageAreasDlg::ManageAreasDlg(QWidget* parent) : CColourDialog(IDD, parent, kThemeBackground) {}

void ManageAreasDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD,
                          {"Manage Areas",
                           {181, 237},
                           {
                               {IDC_LIST, DlgItemKind::ListBox, {7, 7, 116, 205}, ""},
                               {IDC_MOVE_UP, DlgItemKind::PushButton, {124, 7, 174, 21}, "Move Up"},
                               {IDC_MOVE_DOWN, DlgItemKind::PushButton, {124, 23, 174, 37}, "Move Down"},
                               {IDC_RENAME, DlgItemKind::PushButton, {124, 39, 174, 53}, "Rename"},
                               {IDC_DELETE, DlgItemKind::PushButton, {124, 55, 174, 69}, "Delete"},
                               {IDOK, DlgItemKind::DefPushButton, {72, 216, 122, 230}, "OK"},
                               {IDCANCEL, DlgItemKind::PushButton, {124, 216, 174, 230}, "Cancel"},
                           }},
                          GetResourceModule());
    InstallDialogTemplate(RenameAreaDlg::IDD,
                          {"Rename",
                           {186, 62},
                           {
                               {RenameAreaDlg::IDC_PROMPT, DlgItemKind::Static, {7, 7, 179, 17}, ""},
                               {RenameAreaDlg::IDC_NAME, DlgItemKind::Edit, {7, 20, 179, 34}, ""},
                               {IDOK, DlgItemKind::DefPushButton, {75, 42, 125, 56}, "OK"},
                               {IDCANCEL, DlgItemKind::PushButton, {129, 42, 179, 56}, "Cancel"},
                           }},
                          GetResourceModule());
}

// Appends to what is there, numbering each name by its place, so it is meant to be called once,
// before the dialog opens.
void ManageAreasDlg::SetNames(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        m_order.push_back(int(m_names.size()));
        m_names.push_back(name);
    }
}

// Inverts m_order by search: after names 0, 1, 2 have had the last moved up, the order is 0, 2, 1
// and NewPosition(2) gives 1.
int ManageAreasDlg::NewPosition(int position) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), position);
    return found == m_order.end() ? -1 : int(found - m_order.begin());
}

BOOL ManageAreasDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    FillList();
    UpdateButtons();
    return true;
}

void ManageAreasDlg::FillList()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!list) return;
    // Refilling must not report selection changes for a list that is only half built.
    const QSignalBlocker quiet(list);
    // The selection goes with the old content, so the callers that need one call Select
    // afterwards.
    list->ResetContent();
    for (const std::string& name : m_names) list->AddString(name);
}

int ManageAreasDlg::Selected() const
{
    const auto* list = dynamic_cast<const CListBox*>(GetDlgItem(IDC_LIST));
    return list ? list->GetCurSel() : -1;
}

void ManageAreasDlg::Select(int row)
{
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST))) list->SetCurSel(row);
    UpdateButtons();
}

// Mirrors the conditions that MoveUp, MoveDown, Delete and Rename test themselves; a changed rule
// has to be changed in both places. Without a selection s is -1 and all four buttons are off.
void ManageAreasDlg::UpdateButtons()
{
    const int s = Selected();
    const int count = int(m_names.size());
    const auto enable = [&](UINT id, bool on) {
        if (CWnd* button = GetDlgItem(id)) button->GetWidget()->setEnabled(on);
    };
    // The first row, the whole picture's group, never moves, is never renamed or deleted,
    // and nothing moves above it.
    enable(IDC_MOVE_UP, s > 1);
    // With 4 rows, rows 1 and 2 can move down, row 3 is the last and row 0 is fixed.
    enable(IDC_MOVE_DOWN, s > 0 && s < count - 1);
    enable(IDC_RENAME, s > 0);
    enable(IDC_DELETE, s > 0);
}

// Exchanges row and row + 1 in both vectors, since a name and its opening position must stay at
// the same index. The caller makes sure that row + 1 exists.
void ManageAreasDlg::Swap(int row)
{
    std::swap(m_names[size_t(row)], m_names[size_t(row + 1)]);
    std::swap(m_order[size_t(row)], m_order[size_t(row + 1)]);
    FillList();
}

bool ManageAreasDlg::MoveUp()
{
    const int s = Selected();
    // Row 1 may not move up, as it would take the place of the fixed first row.
    if (s <= 1) return false;
    Swap(s - 1);
    Select(s - 1);
    return true;
}

bool ManageAreasDlg::MoveDown()
{
    const int s = Selected();
    if (s <= 0 || s >= int(m_names.size()) - 1) return false;
    Swap(s);
    Select(s + 1);
    return true;
}

bool ManageAreasDlg::Delete()
{
    const int s = Selected();
    if (s <= 0) return false;
    m_names.erase(m_names.begin() + s);
    m_order.erase(m_order.begin() + s);
    FillList();
    // The row that moved into the gap is selected, or the new last one: deleting row 3 of 4
    // selects row 2. Row 0 is never deleted, so a row is left to select.
    Select(std::min(s, int(m_names.size()) - 1));
    return true;
}

bool ManageAreasDlg::Rename(const std::string& name)
{
    const int s = Selected();
    if (s <= 0 || name.empty()) return false;
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    // A match at the row itself is no duplicate, so confirming the unchanged name succeeds. The
    // comparison is exact, including upper and lower case.
    if (found != m_names.end() && found - m_names.begin() != s) return false;
    m_names[size_t(s)] = name;
    FillList();
    Select(s);
    return true;
}

void ManageAreasDlg::OnRename()
{
    const int s = Selected();
    if (s <= 0) return;
    // The same test as in Rename, run while the box is open, so that a name already taken keeps
    // the box open instead of being dropped after it closes.
    RenameAreaDlg ask(m_names[size_t(s)], [this, s](const std::string& name) {
        const auto found = std::find(m_names.begin(), m_names.end(), name);
        return found == m_names.end() || found - m_names.begin() == s;
    }, this);
    if (ask.DoModal() == IDOK) Rename(ask.GetName());
}

bool ManageAreasDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    if (id == IDC_LIST && code == LBN_SELCHANGE) {
        UpdateButtons();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_MOVE_UP: MoveUp(); return true;
        case IDC_MOVE_DOWN: MoveDown(); return true;
        case IDC_RENAME: OnRename(); return true;
        case IDC_DELETE: Delete(); return true;
        default: break;
        }
    }
    // OK and Cancel have no case above and are left to the base class.
    return CColourDialog::OnCommand(wParam, lParam);
}

RenameAreaDlg::RenameAreaDlg(std::string name, std::function<bool(const std::string&)> accepts, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_name(std::move(name)), m_accepts(std::move(accepts))
{
}

BOOL RenameAreaDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, LoadResourceString(IDS_RENAME_AREA));
    SetDlgItemText(IDC_NAME, m_name);
    return true;
}

void RenameAreaDlg::OnOK()
{
    const std::string name = GetDlgItemText(IDC_NAME);
    // A refused name leaves the box open without a message. An empty callback accepts every name
    // that is not empty.
    if (name.empty() || (m_accepts && !m_accepts(name))) return;
    // Set only on acceptance, so after Cancel GetName still returns the name the box was opened
    // with.
    m_name = name;
    CColourDialog::OnOK();
}

} // namespace OndixCorvane
