/*
 * Runs the dialogs that load or store a selection, and the name prompt. CStoredSelectionDlg keeps
 * its state in a CStoredSelectionModel: a list handler passes the combo box index to the model,
 * then updates the controls from what the model now holds. The derived dialogs copy the result
 * into their own members in OnOK, and the Run functions hand it to the caller's choice on IDOK.
 * RegisterStoredSelectionDialogs has to run first, as it installs both the templates and the
 * hooks.
 */
#include "src/dialogs/storedselection/StoredSelectionDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"

void CNameDlg::InstallTemplates() { InstallTemplate(IDD, "Name", IDC_NAME); }

// The edit gets the caller's id, so one layout serves dialogs that look up their edit by their own
// id through m_editId.
void CNameDlg::InstallTemplate(UINT templateId, const std::string& caption, UINT editId)
{
    InstallDialogTemplate(templateId, {caption, {186, 46},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "&Name:", WS_VISIBLE},
         {editId, DlgItemKind::Edit, {42, 7, 179, 19}, ""},
         {IDOK, DlgItemKind::DefPushButton, {75, 26, 125, 40}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {129, 26, 179, 40}, "Cancel"}}});
}

void CNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editId, m_name);
}

BEGIN_MESSAGE_MAP(CStoredSelectionDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CStoredSelectionDlg::IDC_DOCUMENT, &CStoredSelectionDlg::OnDocument)
    ON_CONTROL(CBN_SELCHANGE, CStoredSelectionDlg::IDC_CHANNEL, &CStoredSelectionDlg::OnChannel)
    ON_CONTROL(BN_CLICKED, CStoredSelectionDlg::IDC_DELETE, &CStoredSelectionDlg::OnDelete)
END_MESSAGE_MAP()

CStoredSelectionDlg::CStoredSelectionDlg(UINT templateId, CStoredSelectionModel::Kind kind, CTavrinDoc* active)
    : CLXBaseDialog(templateId), m_kind(kind), m_active(active)
{
}

BOOL CStoredSelectionDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // The model is made here and not in the constructor, so GetModel() must not be called before
    // the dialog has been initialised: m_model is null until then.
    m_model = std::make_unique<CStoredSelectionModel>(m_kind, OpenDocuments(), m_active);
    if (auto* documents = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DOCUMENT))) {
        // Added in the model's order, because OnDocument passes the combo box index back as the
        // model's index.
        for (const std::string& title : m_model->documentTitles) documents->AddString(title);
        documents->SetCurSel(m_model->documentIndex);
    }
    ShowChannels();
    return true;
}

void CStoredSelectionDlg::ShowChannels()
{
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) {
        // Without this a refill would append the new names to the old ones.
        channels->ResetContent();
        for (const std::string& name : m_model->channels) channels->AddString(name);
        channels->SetCurSel(m_model->channelIndex);
    }
    if (CWnd* button = GetDlgItem(IDC_DELETE)) button->GetWidget()->setEnabled(m_model->CanDelete());
}

void CStoredSelectionDlg::OnDocument()
{
    if (auto* documents = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DOCUMENT))) m_model->SelectDocument(documents->GetCurSel());
    ShowChannels();
}

void CStoredSelectionDlg::OnChannel()
{
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) m_model->SelectChannel(channels->GetCurSel());
    // The channel list stays as it is; just the Delete button depends on the selection, since
    // Store's "New" cannot be deleted.
    if (CWnd* button = GetDlgItem(IDC_DELETE)) button->GetWidget()->setEnabled(m_model->CanDelete());
}

void CStoredSelectionDlg::OnDelete()
{
    m_model->DeleteChannel();
    ShowChannels();
}

void CLoadSelectionDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Load Selection", {210, 120},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "&Document:", WS_VISIBLE},
         {IDC_DOCUMENT, DlgItemKind::DropDownList, {52, 7, 150, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 25, 50, 33}, "&Channel:", WS_VISIBLE},
         {IDC_CHANNEL, DlgItemKind::DropDownList, {52, 23, 150, 35}, ""},
         {IDC_DELETE, DlgItemKind::PushButton, {154, 23, 203, 36}, "D&elete"},
         {0xFFFF, DlgItemKind::GroupBox, {7, 42, 150, 100}, "Operation"},
         {IDC_OPERATIONS[0], DlgItemKind::RadioButton, {13, 53, 140, 63}, "&New Selection"},
         {IDC_OPERATIONS[1], DlgItemKind::RadioButton, {13, 64, 140, 74}, "&Add to Selection"},
         {IDC_OPERATIONS[2], DlgItemKind::RadioButton, {13, 75, 140, 85}, "&Subtract from Selection"},
         {IDC_OPERATIONS[3], DlgItemKind::RadioButton, {13, 86, 140, 96}, "&Intersect with Selection"},
         {IDOK, DlgItemKind::DefPushButton, {154, 7, 203, 20}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {154, 104, 203, 117}, "Cancel"}}});
}

BOOL CLoadSelectionDlg::OnInitDialog()
{
    CStoredSelectionDlg::OnInitDialog();
    // The mask keeps the index inside the four ids whatever the caller proposed: 4 becomes 0 and
    // -1 becomes 3.
    if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_OPERATIONS[m_operation & 3]))) radio->SetCheck(BST_CHECKED);
    return true;
}

void CLoadSelectionDlg::OnOK()
{
    // Adding is the result if no radio button turns out to be checked; otherwise the checked one's
    // index, 0 to 3, replaces it.
    m_operation = 1;
    for (int i = 0; i < 4; ++i)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_OPERATIONS[i])); radio && radio->GetCheck() == BST_CHECKED)
            m_operation = i;
    m_document = GetModel().ChosenDocument();
    m_channel = GetModel().ChosenChannel();
    CStoredSelectionDlg::OnOK();
}

void CSaveSelectionDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Store Selection", {210, 60},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "&Open Files:", WS_VISIBLE},
         {IDC_DOCUMENT, DlgItemKind::DropDownList, {52, 7, 150, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 25, 50, 33}, "&Store As:", WS_VISIBLE},
         {IDC_CHANNEL, DlgItemKind::DropDownList, {52, 23, 150, 35}, ""},
         {IDC_DELETE, DlgItemKind::PushButton, {154, 23, 203, 36}, "&Delete"},
         {IDOK, DlgItemKind::DefPushButton, {154, 7, 203, 20}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {154, 40, 203, 53}, "Cancel"}}});
}

void CSaveSelectionDlg::OnOK()
{
    m_document = GetModel().ChosenDocument();
    // With a stored channel selected AcceptStore returns true at once; with "New" it calls the
    // lambda, which opens the name prompt while this dialog is still up. Cancelling the prompt
    // gives false, so this dialog stays open and m_name keeps its value.
    const bool close = GetModel().AcceptStore(m_name, [this](std::string& name) {
        CNameDlg prompt;
        prompt.m_name = name;
        if (prompt.DoModal() != IDOK) return false;
        name = prompt.m_name;
        return true;
    });
    if (close) CStoredSelectionDlg::OnOK();
}

namespace {

bool RunLoadSelectionDialog(LoadSelectionChoice& choice)
{
    CLoadSelectionDlg dialog(choice.active);
    dialog.m_operation = choice.operation;
    if (dialog.DoModal() != IDOK) return false;
    // OnOK filled these in; with no document listed they are nullptr and -1.
    choice.document = dialog.m_document;
    choice.channelIndex = dialog.m_channel;
    choice.operation = dialog.m_operation;
    return true;
}

bool RunSaveSelectionDialog(SaveSelectionChoice& choice)
{
    CSaveSelectionDlg dialog(choice.active);
    dialog.m_name = choice.name;
    if (dialog.DoModal() != IDOK) return false;
    choice.name = dialog.m_name;
    choice.document = dialog.m_document;
    return true;
}

} // namespace

void RegisterStoredSelectionDialogs()
{
    // CSaveSelectionDlg::OnOK opens the name prompt, so its template is needed along with the
    // other two.
    CNameDlg::InstallTemplates();
    CLoadSelectionDlg::InstallTemplates();
    CSaveSelectionDlg::InstallTemplates();
    GetSelectionCommandHooks().loadSelectionDialog = RunLoadSelectionDialog;
    GetSelectionCommandHooks().saveSelectionDialog = RunSaveSelectionDialog;
}
