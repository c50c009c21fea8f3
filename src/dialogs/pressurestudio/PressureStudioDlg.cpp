#include "src/dialogs/pressurestudio/PressureStudioDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/settings/Preferences.h"
#include "src/tablet/ResponseCurve.h"
#include "src/tools/toolct/ToolCt.h"

namespace {

// Each pen has three cursors: the puck's, the pen tip's and the eraser's.
std::string CursorName(int cursor)
{
    static const char* const kNames[] = {"Puck", "Pen tip", "Eraser"};
    return cursor < 0 ? std::string() : kNames[cursor % 3];
}

} // namespace

BEGIN_MESSAGE_MAP(CPressureStudioDlg, CLXBaseDialog)
    ON_COMMAND(CPressureStudioDlg::IDC_RESET, &CPressureStudioDlg::OnResetProfile)
END_MESSAGE_MAP()

CPressureStudioDlg::CPressureStudioDlg(CTabletInput* input, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_input(input), m_model(input)
{
}

CPressureStudioDlg::~CPressureStudioDlg()
{
    if (m_input) m_input->SetPacketInterceptor(nullptr);
}

void CPressureStudioDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Radorizu Vururu", {250, 214},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 243, 186}, "Properties", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {14, 21, 50, 29}, "Tablet:", WS_VISIBLE},
         {IDC_TABLET_NAME, DlgItemKind::Static, {52, 21, 236, 29}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {14, 33, 50, 41}, "Device:", WS_VISIBLE},
         {IDC_DEVICE_NAME, DlgItemKind::Static, {52, 33, 236, 41}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {14, 45, 50, 53}, "Pressure:", WS_VISIBLE},
         {IDC_PRESSURE, DlgItemKind::Static, {52, 45, 236, 53}, "0%", WS_VISIBLE},
         {IDC_PROFILE, DlgItemKind::Placeholder, {14, 58, 160, 158}, ""},
         {IDC_RESET, DlgItemKind::PushButton, {166, 58, 236, 72}, "Reset Profile"},
         {IDC_ENABLE_PRESSURE, DlgItemKind::CheckBox, {14, 162, 236, 172}, "Enable Pressure Input"},
         {0xFFFF, DlgItemKind::Static, {166, 78, 236, 156},
          "If you disable pressure input then pressure data from all of your input devices will be ignored by the tools",
          WS_VISIBLE},
         {IDOK, DlgItemKind::DefPushButton, {86, 193, 136, 207}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {140, 193, 190, 207}, "Cancel"}}});
}

BOOL CPressureStudioDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (m_input) m_input->SetPacketInterceptor(this);
    m_view.CreateFromPlaceholder(*this, IDC_PROFILE);
    m_view.SetDrawDiagonal(true);
    m_view.SetPressure(*MakeDiagonalCurve());
    if (m_input && m_input->GetTabletHelper().IsTabletAvailable()) {
        SetDlgItemText(IDC_TABLET_NAME, "Pen tablet");
        // The pen end last used is shown first.
        OnCursorChanged(int(m_input->GetTabletCursor()));
    }
    if (auto* enable = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLE_PRESSURE)))
        enable->SetCheck(GetPreferences().GetPressureInput() ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CPressureStudioDlg::OnCursorChanged(int cursor)
{
    std::unique_ptr<O2DCurve> shown = m_model.ChangeCursor(cursor, m_view.GetCurve());
    if (!shown) return;
    m_view.SetPressure(*shown);
    SetDlgItemText(IDC_DEVICE_NAME, CursorName(cursor));
}

void CPressureStudioDlg::OnResetProfile()
{
    m_view.SetPressure(*m_model.Reset());
    m_view.SetPressureRange(1.0, 0.0);
}

void CPressureStudioDlg::ShowPressure(int pressure)
{
    m_lastPressure = pressure;
    SetDlgItemText(IDC_PRESSURE, CPressureStudioModel::PressureText(pressure, m_input->GetTabletHelper().GetPressureRange()));
}

LRESULT CPressureStudioDlg::OnTabletPacket(UINT serial, HCTX context)
{
    PACKET packet;
    if (m_input->ReadPacket(serial, context, &packet, sizeof packet)) {
        if (int(packet.pkNormalPressure) != m_lastPressure) ShowPressure(int(packet.pkNormalPressure));
        OnCursorChanged(int(packet.pkCursor));
    }
    m_input->GetTabletHelper().FlushPackets(context);
    return 0;
}

LRESULT CPressureStudioDlg::OnTabletPacketExt(UINT serial, HCTX context)
{
    // The controls' state follows the tablet; no command is sent while the dialog is open.
    PACKETEXT packet;
    if (m_input->ReadPacket(serial, context, &packet, sizeof packet)) m_input->UpdateControls(packet);
    return 0;
}

void CPressureStudioDlg::OnOK()
{
    const auto* enable = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLE_PRESSURE));
    m_model.Accept(m_view.GetCurve(), enable && enable->GetCheck() == BST_CHECKED, false);
    CLXBaseDialog::OnOK();
}

void RegisterPressureStudioDialog()
{
    CPressureStudioDlg::InstallTemplates();
    CToolCt::PressureStudioHook() = [] {
        CWnd* main = AfxGetMainWnd();
        CPressureStudioDlg dialog(CTabletInput::Current(), main ? main->GetWidget() : nullptr);
        dialog.DoModal();
    };
}
