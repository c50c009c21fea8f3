#include "src/dialogs/batch/BatchDlg.h"

#include "platform/ui/dialog/DialogControls.h"

#include <system_error>

namespace {
constexpr int kBatchPlainUnit = 12;
constexpr double kBatchLargestSize = 30000;
} // namespace

BEGIN_MESSAGE_MAP(CBatchDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_RESIZE, &CBatchDlg::UpdateSizeControls)
END_MESSAGE_MAP()

CBatchDlg::CBatchDlg() : CLXBaseDialog(IDD) {}

void CBatchDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Batch", {260, 150},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 70, 17}, "&Source folder:", WS_VISIBLE},
         {IDC_SOURCE, DlgItemKind::Edit, {72, 7, 253, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 70, 35}, "&Destination:", WS_VISIBLE},
         {IDC_DESTINATION, DlgItemKind::Edit, {72, 25, 253, 37}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 44, 253, 122}, "Size"},
         {IDC_RESIZE, DlgItemKind::CheckBox, {13, 56, 150, 66}, "&Resize each picture"},
         {0xFFFF, DlgItemKind::Static, {13, 72, 70, 80}, "&Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {72, 70, 120, 82}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 88, 70, 96}, "&Height:", WS_VISIBLE},
         {IDC_HEIGHT, DlgItemKind::Edit, {72, 86, 120, 98}, ""},
         {0xFFFF, DlgItemKind::Static, {130, 72, 185, 80}, "Res&olution:", WS_VISIBLE},
         {IDC_RESOLUTION, DlgItemKind::Edit, {187, 70, 235, 82}, ""},
         {IDC_KEEP_PROPORTIONS, DlgItemKind::CheckBox, {13, 104, 150, 114}, "&Keep proportions"},
         {IDOK, DlgItemKind::DefPushButton, {149, 130, 199, 144}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {203, 130, 253, 144}, "Cancel"}}});
}

void CBatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOURCE, m_source);
    DDX_Text(pDX, IDC_DESTINATION, m_destination);
    DDX_Check(pDX, IDC_RESIZE, m_resize);
    DDX_Check(pDX, IDC_KEEP_PROPORTIONS, m_keepProportions);
    m_widthEdit.DDX_Double(pDX, IDC_WIDTH, m_settings.width, kBatchPlainUnit, 0);
    m_heightEdit.DDX_Double(pDX, IDC_HEIGHT, m_settings.height, kBatchPlainUnit, 0);
    m_resolutionEdit.DDX_Double(pDX, IDC_RESOLUTION, m_settings.resolution, kBatchPlainUnit, 2);
    for (const double value : {m_settings.width, m_settings.height, m_settings.resolution})
        m_widthEdit.DDV_MinMax(pDX, value, 0, kBatchLargestSize);
}

BOOL CBatchDlg::OnInitDialog()
{
    m_source = m_settings.sourceFolder.string();
    m_destination = m_settings.destinationFolder.string();
    m_resize = m_settings.resize ? 1 : 0;
    m_keepProportions = m_settings.keepProportions ? 1 : 0;
    CLXBaseDialog::OnInitDialog();
    UpdateSizeControls();
    return true;
}

void CBatchDlg::UpdateSizeControls()
{
    auto* resize = dynamic_cast<CButton*>(GetDlgItem(IDC_RESIZE));
    const bool on = resize && resize->GetCheck() == BST_CHECKED;
    for (const UINT id : {IDC_WIDTH, IDC_HEIGHT, IDC_RESOLUTION, IDC_KEEP_PROPORTIONS})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
}

void CBatchDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // A source that is not a folder would process nothing: the dialog stays open.
    std::error_code error;
    if (!std::filesystem::is_directory(m_source, error)) {
        if (CWnd* edit = GetDlgItem(IDC_SOURCE)) edit->SetFocus();
        return;
    }
    m_settings.sourceFolder = m_source;
    m_settings.destinationFolder = m_destination;
    m_settings.convert = false;
    m_settings.resize = m_resize != 0;
    m_settings.keepProportions = m_keepProportions != 0;
    CLXBaseDialog::OnOK();
}

void RegisterBatchDialog()
{
    CBatchDlg::InstallTemplates();
    GetBatchHooks().dialog = [](BatchSettings& settings) {
        CBatchDlg dialog;
        dialog.m_settings = settings;
        if (dialog.DoModal() != IDOK) return false;
        settings = dialog.m_settings;
        return true;
    };
}
