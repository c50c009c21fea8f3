/*
 * Connects the controls of the file name format window to a CFileNameFormatModel, which holds the
 * edited template and the selected entry. User actions change the model first, and the controls
 * are then updated from it. Adding and removing rebuild the format list through ShowFormat, which
 * goes on to ShowParameterAndSample; a new selection needs only the latter, and typing refreshes
 * just the sample. While code fills the controls m_showing is set, so the notifications this
 * causes do not change the model.
 */
#include "src/dialogs/filenameformat/FileNameFormatDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/filenameformat/FileNameFormatStrings.h"

#include <QRegularExpressionValidator>

namespace {

void InstallFileNameFormatTemplate()
{
    using Dlg = CFileNameFormatDlg;
    // Every dialog constructed calls this, so a template that is already installed is left in
    // place.
    if (FindDialogTemplate(Dlg::IDD)) return;
    InstallDialogTemplate(Dlg::IDD, {"File Name Format", {260, 150},
        {{0xFFFF, DlgItemKind::Static, {7, 7, 90, 15}, "&Tokens:", WS_VISIBLE},
         {Dlg::IDC_TOKENS, DlgItemKind::ListBox, {7, 17, 90, 90}, ""},
         {Dlg::IDC_ADD, DlgItemKind::PushButton, {96, 30, 160, 44}, "&Add"},
         {Dlg::IDC_REMOVE, DlgItemKind::PushButton, {96, 50, 160, 64}, "&Remove"},
         {0xFFFF, DlgItemKind::Static, {166, 7, 253, 15}, "&Format:", WS_VISIBLE},
         {Dlg::IDC_FORMAT, DlgItemKind::ListBox, {166, 17, 253, 90}, ""},
         {Dlg::IDC_PARAMETER_LABEL, DlgItemKind::Static, {166, 96, 253, 104}, "Start &Number:", WS_VISIBLE},
         {Dlg::IDC_PARAMETER, DlgItemKind::Edit, {166, 106, 253, 118}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 96, 90, 104}, "&Sample Name:", WS_VISIBLE},
         {Dlg::IDC_SAMPLE, DlgItemKind::Edit, {7, 106, 160, 118}, ""},
         {IDOK, DlgItemKind::DefPushButton, {149, 130, 199, 144}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {203, 130, 253, 144}, "Cancel"}}});
}

} // namespace

BEGIN_MESSAGE_MAP(CFileNameFormatDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CFileNameFormatDlg::IDC_ADD, &CFileNameFormatDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, CFileNameFormatDlg::IDC_REMOVE, &CFileNameFormatDlg::OnRemove)
    ON_CONTROL(LBN_SELCHANGE, CFileNameFormatDlg::IDC_FORMAT, &CFileNameFormatDlg::OnFormatSelected)
    ON_CONTROL(EN_CHANGE, CFileNameFormatDlg::IDC_PARAMETER, &CFileNameFormatDlg::OnParameterEdited)
END_MESSAGE_MAP()

CFileNameFormatDlg::CFileNameFormatDlg(const CBatchConvertFileNameFormat& format, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_model(format)
{
    InstallFileNameFormatTemplate();
}

BOOL CFileNameFormatDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (!m_title.empty()) setWindowTitle(QString::fromStdString(m_title));
    // The rows follow the model's prototype order, which lets OnAdd pass the row number straight
    // to Add.
    if (auto* tokens = dynamic_cast<CListBox*>(GetDlgItem(IDC_TOKENS)))
        for (const std::string& caption : CFileNameFormatModel::PrototypeCaptions()) tokens->AddString(caption);
    if (auto* sample = dynamic_cast<CEdit*>(GetDlgItem(IDC_SAMPLE))) sample->setReadOnly(true);
    // The pattern becomes [0-9]{0,9}, so an empty edit is valid too. The dialog is the validator's
    // parent and deletes it.
    m_digitsOnly = new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(CFileNameFormatModel::kMostStartDigits)), this);
    ShowFormat();
    return true;
}

void CFileNameFormatDlg::OnAdd()
{
    const auto* tokens = dynamic_cast<CListBox*>(GetDlgItem(IDC_TOKENS));
    // A negative row means that no token is selected, so there is nothing to add.
    if (!tokens || tokens->GetCurSel() < 0) return;
    m_model.Add(tokens->GetCurSel());
    ShowFormat();
}

void CFileNameFormatDlg::OnRemove()
{
    m_model.Remove();
    ShowFormat();
}

void CFileNameFormatDlg::OnFormatSelected()
{
    const auto* format = dynamic_cast<CListBox*>(GetDlgItem(IDC_FORMAT));
    if (m_showing || !format) return;
    m_model.Select(format->GetCurSel());
    // The list already shows the new selection, so it is not rebuilt from within its own
    // notification.
    ShowParameterAndSample();
}

void CFileNameFormatDlg::OnParameterEdited()
{
    if (m_showing) return;
    const CWnd* edit = GetDlgItem(IDC_PARAMETER);
    // The edit is not refilled here, so typing is not disturbed. Text the model refuses leaves the
    // sample as it was.
    if (edit && m_model.SetParameterText(edit->GetWindowText())) SetDlgItemText(IDC_SAMPLE, m_model.GetSample());
}

void CFileNameFormatDlg::ShowFormat()
{
    auto* format = dynamic_cast<CListBox*>(GetDlgItem(IDC_FORMAT));
    if (!format) return;
    // Clearing and refilling the list can raise selection changes, which would overwrite the
    // model's selection before SetCurSel reads it.
    m_showing = true;
    format->ResetContent();
    for (const std::string& caption : m_model.FormatCaptions()) format->AddString(caption);
    format->SetCurSel(m_model.GetSelection());
    // Cleared before the next call, which sets and clears the flag itself.
    m_showing = false;
    ShowParameterAndSample();
}

void CFileNameFormatDlg::ShowParameterAndSample()
{
    using Parameter = CFileNameFormatModel::Parameter;
    const Parameter parameter = m_model.GetParameter();
    CWnd* label = GetDlgItem(IDC_PARAMETER_LABEL);
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_PARAMETER));
    if (label && edit) {
        m_showing = true;
        label->GetWidget()->setVisible(parameter != Parameter::None);
        edit->setVisible(parameter != Parameter::None);
        label->SetWindowText(parameter == Parameter::Text ? "Text:" : "Start &Number:");
        // Only a start number is limited to digits; null takes the validator off so that a text
        // token accepts other characters.
        edit->setValidator(parameter == Parameter::StartNumber ? m_digitsOnly : nullptr);
        edit->SetWindowText(m_model.GetParameterText());
        m_showing = false;
    }
    SetDlgItemText(IDC_SAMPLE, m_model.GetSample());
}
