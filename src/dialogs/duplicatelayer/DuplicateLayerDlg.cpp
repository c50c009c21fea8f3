/*
 * Fills a dialog from a DuplicateLayerChoice and writes the user's answers back into the same
 * object. The document list drives the rest: each entry carries an index into m_documents, and
 * OnDocumentChanged turns the selected index into the target and enables or disables the new
 * document's name. Registration installs the template and then sets the hook that opens the
 * dialog, returning true for OK.
 */
#include "src/dialogs/duplicatelayer/DuplicateLayerDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/document/doc/TavrinDoc.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDuplicateLayerDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CDuplicateLayerDlg::IDC_DOCUMENT, &CDuplicateLayerDlg::OnDocumentChanged)
END_MESSAGE_MAP()

CDuplicateLayerDlg::CDuplicateLayerDlg(DuplicateLayerChoice& choice, std::vector<CTavrinDoc*> documents)
    : CLXBaseDialog(IDD), m_choice(choice), m_documents(std::move(documents))
{
}

// Must run before a dialog is opened, since the constructor passes on nothing but the template's
// number.
void CDuplicateLayerDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Duplicate Layer", {220, 78},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "Duplicate:", WS_VISIBLE},
         {IDC_SOURCE, DlgItemKind::Static, {52, 9, 160, 17}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {7, 25, 50, 33}, "&As:", WS_VISIBLE},
         {IDC_NAME, DlgItemKind::Edit, {52, 23, 160, 35}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 43, 50, 51}, "&Document:", WS_VISIBLE},
         {IDC_DOCUMENT, DlgItemKind::DropDownList, {52, 41, 160, 53}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 61, 50, 69}, "&Name:", WS_VISIBLE},
         {IDC_NEW_NAME, DlgItemKind::Edit, {52, 59, 160, 71}, ""},
         {IDOK, DlgItemKind::DefPushButton, {165, 7, 213, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {165, 25, 213, 39}, "Cancel"}}});
}

BOOL CDuplicateLayerDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    SetDlgItemText(IDC_SOURCE, m_choice.layerName);
    // Several layers cannot share one typed name, so the field is disabled for them.
    if (CWnd* name = GetDlgItem(IDC_NAME)) name->GetWidget()->setEnabled(m_choice.singleLayer);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DOCUMENT))) {
        // The index is stored as item data, so OnDocumentChanged does not depend on the position
        // of an entry in the list.
        for (size_t i = 0; i < m_documents.size(); ++i) list->SetItemData(list->AddString(m_documents[i]->GetTitle()), i);
        // "New" gets the index one past the last document: with three documents they hold 0 to 2
        // and "New" holds 3.
        list->SetItemData(list->AddString("New"), m_documents.size());
        const auto target = std::find(m_documents.begin(), m_documents.end(), m_choice.target);
        // A target that is not among the documents selects the first entry, which is "New" when no
        // document is open.
        list->SetCurSel(target == m_documents.end() ? 0 : int(target - m_documents.begin()));
    }
    // Brings the target and the name field into line with the entry just selected.
    OnDocumentChanged();
    return true;
}

// Both texts are bound to the caller's own object, since m_choice is a reference.
void CDuplicateLayerDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_choice.copyName);
    DDX_Text(pDX, IDC_NEW_NAME, m_choice.newDocumentTitle);
}

// The chosen entry is the target (none for "New"), and only a new document asks for a name.
void CDuplicateLayerDlg::OnDocumentChanged()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DOCUMENT));
    const int chosen = list ? list->GetCurSel() : -1;
    // No list or no selection is treated like "New", and so gives a null target.
    const size_t entry = chosen < 0 ? m_documents.size() : size_t(list->GetItemData(chosen));
    // Written as soon as the selection changes, not on OK. With two documents, entry 1 gives the
    // second and entry 2 gives null.
    m_choice.target = entry < m_documents.size() ? m_documents[entry] : nullptr;
    if (CWnd* name = GetDlgItem(IDC_NEW_NAME)) name->GetWidget()->setEnabled(m_choice.target == nullptr);
}

void RegisterDuplicateLayerDialog()
{
    CDuplicateLayerDlg::InstallTemplates();
    GetLayerCommandHooks().duplicateLayerDialog = [](DuplicateLayerChoice& choice) {
        // The open documents are collected at each opening, so the list is current.
        CDuplicateLayerDlg dialog(choice, OpenDocuments());
        return dialog.DoModal() == IDOK;
    };
}
