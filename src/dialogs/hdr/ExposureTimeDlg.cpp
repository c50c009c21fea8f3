/*
 * Asks for one exposure value as text and turns it into a number on OK. The constructor installs
 * the template; the text travels through DoDataExchange into m_text, and OnOK parses it into
 * m_value before the base class closes the dialog.
 */
#include "src/dialogs/hdr/ExposureTimeDlg.h"

#include "src/dialogs/hdr/HdrDialogStrings.h"

#include <QLineEdit>

#include <cstdlib>

namespace {

void InstallExposureTemplate()
{
    // The constructor runs this for each dialog, so a template already installed is kept.
    if (FindDialogTemplate(CExposureTimeDlg::IDD)) return;
    InstallDialogTemplate(CExposureTimeDlg::IDD,
                          {"Exposure Value",
                           {186, 48},
                           {{0xFFFF, DlgItemKind::Static, {7, 9, 70, 17}, "Exposure Value:", WS_VISIBLE},
                            {CExposureTimeDlg::IDC_VALUE, DlgItemKind::Edit, {72, 7, 179, 19}, ""},
                            {IDOK, DlgItemKind::DefPushButton, {75, 27, 125, 41}, "OK"},
                            {IDCANCEL, DlgItemKind::PushButton, {129, 27, 179, 41}, "Cancel"}}});
}

} // namespace

CExposureTimeDlg::CExposureTimeDlg(std::string text, std::string fileName, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_text(std::move(text)), m_fileName(std::move(fileName))
{
    InstallExposureTemplate();
}

BOOL CExposureTimeDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    SetWindowText(HdrDialogStrings::Format(HdrDialogStrings::ExposureFor, m_fileName));
    if (CWnd* edit = GetDlgItem(IDC_VALUE)) {
        if (auto* line = dynamic_cast<QLineEdit*>(edit->GetWidget())) line->selectAll();
        edit->SetFocus();
    }
    // False tells the framework that the focus has been set here, so it does not move it.
    return false;
}

void CExposureTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_text);
}

void CExposureTimeDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // Read after UpdateData, which brings m_text up to date.
    m_value = std::strtod(m_text.c_str(), nullptr);
    CLXBaseDialog::OnOK();
}
