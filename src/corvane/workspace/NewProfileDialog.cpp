/*
 * Asks for a profile name and a category, with a second small dialog for naming a new category.
 * m_categories and the combo box run in step: the constructor gathers the names, OnInitDialog
 * fills the box in the same order, and AddCategory appends to both. A later change of category
 * goes through ChooseCategory, which also refreshes the profile names that OnOK checks for a
 * clash. The clan itself is not changed here; the accepted name and category stay in members.
 */
#include "src/corvane/workspace/NewProfileDialog.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/Profile.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

// Names are compared as typed: "Blur" and "blur" are two names.
bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // An all-blank text has to return here, because substr throws when it starts at npos.
    if (first == std::string::npos) return {};
    // Only outer spaces and tabs go: in " Soft blur " the first kept index is 1 and the last 9, so
    // 9 characters are taken, "Soft blur".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void EnableOK(const CDialog& dialog, bool enabled)
{
    if (CWnd* ok = dialog.GetDlgItem(IDOK)) ok->GetWidget()->setEnabled(enabled);
}

} // namespace

NewProfileDialog::NewProfileDialog(const ProfileClan& clan, QWidget* parent)
    : CDialog(IDD, parent, GetResourceModule()), m_clan(clan)
{
    for (const auto& family : clan.GetFamilies()) m_categories.push_back(family->GetName());
    // A clan without families still gets one entry, since front() on an empty vector is undefined
    // and the box needs something to select.
    if (m_categories.empty()) m_categories.push_back(LoadResourceString(IDS_NEW_CATEGORY));
    m_category = m_categories.front();
}

void NewProfileDialog::InstallTemplates()
{
    InstallDialogTemplate(IDD,
                          {"Add New Profile",
                           {200, 71},
                           {
                               {0, DlgItemKind::Static, {4, 7, 32, 17}, "Name"},
                               {IDC_NAME, DlgItemKind::Edit, {33, 5, 197, 19}, ""},
                               {0, DlgItemKind::Static, {2, 27, 30, 37}, "Category"},
                               {IDC_CATEGORY, DlgItemKind::DropDownList, {33, 25, 172, 39}, ""},
                               {IDC_NEW_CATEGORY, DlgItemKind::PushButton, {178, 24, 197, 38}, "..."},
                               {IDOK, DlgItemKind::DefPushButton, {91, 53, 141, 67}, "OK"},
                               {IDCANCEL, DlgItemKind::PushButton, {147, 53, 197, 67}, "Cancel"},
                           }},
                          GetResourceModule());
    InstallDialogTemplate(NewCategoryDlg::IDD,
                          {"Add New Category",
                           {186, 48},
                           {
                               {NewCategoryDlg::IDC_NAME, DlgItemKind::Edit, {7, 7, 179, 21}, ""},
                               {IDOK, DlgItemKind::DefPushButton, {75, 28, 125, 42}, "OK"},
                               {IDCANCEL, DlgItemKind::PushButton, {129, 28, 179, 42}, "Cancel"},
                           }},
                          GetResourceModule());
}

BOOL NewProfileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CATEGORY))) {
        // ChooseCategory uses the box's index as an index into m_categories, so the box must keep
        // this order; sorted entries would pick the wrong name.
        for (const std::string& name : m_categories) list->AddString(name);
        list->SetCurSel(0);
    }
    CollectProfileNames();
    UpdateOK();
    return true;
}

void NewProfileDialog::CollectProfileNames()
{
    // FindFamily may give null, as it can for a category added in this dialog; the cleared list
    // then means that no name clashes.
    m_profileNames.clear();
    if (const ProfileFamily* family = m_clan.FindFamily(m_category))
        for (const auto& profile : family->GetProfiles()) m_profileNames.push_back(profile->GetName());
}

void NewProfileDialog::UpdateOK() { EnableOK(*this, !Trimmed(GetDlgItemText(IDC_NAME)).empty()); }

void NewProfileDialog::ChooseCategory(int index)
{
    // An index of -1, the combo box's sign for no selection, leaves the category as it was.
    if (index < 0 || index >= int(m_categories.size())) return;
    m_category = m_categories[size_t(index)];
    CollectProfileNames();
}

void NewProfileDialog::AddCategory()
{
    // m_categories includes names added earlier in this dialog, so those count as taken too.
    NewCategoryDlg ask(m_categories, this);
    if (ask.DoModal() != IDOK) return;
    m_categories.push_back(ask.GetName());
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CATEGORY))) list->SetCurSel(list->AddString(ask.GetName()));
    // The switch is made directly, without relying on SetCurSel to send CBN_SELCHANGE.
    ChooseCategory(int(m_categories.size()) - 1);
}

bool NewProfileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    if (id == IDC_NEW_CATEGORY && code == BN_CLICKED) {
        AddCategory();
        return true;
    }
    if (id == IDC_CATEGORY && code == CBN_SELCHANGE) {
        if (const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CATEGORY))) ChooseCategory(list->GetCurSel());
        return true;
    }
    if (id == IDC_NAME && code == EN_CHANGE) UpdateOK();
    return CDialog::OnCommand(wParam, lParam);
}

void NewProfileDialog::OnOK()
{
    const std::string name = Trimmed(GetDlgItemText(IDC_NAME));
    // Checked again although the button is disabled for blank names, so the rule holds however
    // OnOK is reached.
    if (name.empty()) return;
    // The question comes only on a clash; any answer but Yes keeps the dialog open and m_name as
    // it was.
    if (Contains(m_profileNames, name) && AfxMessageBox(LoadResourceString(IDS_REPLACE_PROFILE), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_name = name;
    CDialog::OnOK();
}

NewCategoryDlg::NewCategoryDlg(std::vector<std::string> taken, QWidget* parent)
    : CDialog(IDD, parent, GetResourceModule()), m_taken(std::move(taken))
{
}

BOOL NewCategoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit is installed without text and no EN_CHANGE has been handled yet, so OK has to start
    // disabled.
    EnableOK(*this, false);
    return true;
}

bool NewCategoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == IDC_NAME && HIWORD(DWORD(wParam)) == EN_CHANGE)
        EnableOK(*this, !Trimmed(GetDlgItemText(IDC_NAME)).empty());
    return CDialog::OnCommand(wParam, lParam);
}

void NewCategoryDlg::OnOK()
{
    const std::string name = Trimmed(GetDlgItemText(IDC_NAME));
    if (name.empty()) return;
    // Unlike a profile name, a taken category cannot be confirmed; the dialog stays open for
    // another name.
    if (Contains(m_taken, name)) {
        AfxMessageBox(LoadResourceString(IDS_CATEGORY_EXISTS), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_name = name;
    CDialog::OnOK();
}

} // namespace OndixCorvane
