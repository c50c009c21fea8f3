/*
 * Turns tablet packets into the pressure text, the bar, test strokes and the choice of pen end,
 * and passes the edited curves to the model. From OnInitDialog until its destruction the dialog is
 * the input's packet interceptor. OnTabletPacket stores the pressure in m_lastPressure, and the
 * test pad gets it back through the callbacks set in the constructor, raw or passed through the
 * curve. The view holds the curve being edited; the model is given it when the cursor changes and
 * again on OK. The tabs switch between the test pad and one functions window that serves all
 * tablets.
 */
#include "src/dialogs/pressurestudio/PressureStudioDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/pressurestudio/ProfileLabelDlg.h"
#include "src/dialogs/pressurestudio/ProfileManagerDlg.h"
#include "src/settings/Preferences.h"
#include "src/tablet/PressureResponse.h"
#include "src/tablet/ResponseCurve.h"
#include "src/tools/toolct/ToolCt.h"

#include <QLabel>
#include <QTabBar>

#include <algorithm>

namespace {

// Each pen has three cursors: the puck's, the pen tip's and the eraser's.
std::string CursorName(int cursor)
{
    // Cursor 4 gives 4 % 3 = 1, the pen tip of the second pen. Negative numbers are sorted out
    // first, because their remainder could point before the array.
    static const char* const kNames[] = {"Puck", "Pen tip", "Eraser"};
    return cursor < 0 ? std::string() : kNames[cursor % 3];
}

} // namespace

constexpr const char* kTestHint = "Test the pressure response of your tablet with current settings";

BEGIN_MESSAGE_MAP(CPressureStudioDlg, CLXBaseDialog)
    ON_COMMAND(CPressureStudioDlg::IDC_RESET, &CPressureStudioDlg::OnResetProfile)
    ON_COMMAND(CPressureStudioDlg::IDC_SAVE, &CPressureStudioDlg::OnSaveProfile)
    ON_COMMAND(CPressureStudioDlg::IDC_LOAD, &CPressureStudioDlg::OnLoadProfile)
    ON_COMMAND(CPressureStudioDlg::IDC_SOFT_STROKES, &CPressureStudioDlg::OnSoftStrokes)
    ON_COMMAND(CPressureStudioDlg::IDC_FIRM_STROKES, &CPressureStudioDlg::OnFirmStrokes)
    ON_COMMAND(CPressureStudioDlg::IDC_ACCEPT, &CPressureStudioDlg::OnAcceptCalibration)
    ON_COMMAND(CPressureStudioDlg::IDC_CANCEL_CALIBRATION, &CPressureStudioDlg::OnCancelCalibration)
END_MESSAGE_MAP()

CPressureStudioDlg::CPressureStudioDlg(CTabletInput* input, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_input(input), m_model(input),
      m_pad([this](bool calibrating) { return calibrating ? GetRawPressure() : GetResponsePressure(); },
            [this] { return PenColour(); }),
      m_functions(input ? &input->GetTabletHelper() : nullptr, [this] { SetFunctionsModified(); })
{
}

CPressureStudioDlg::~CPressureStudioDlg()
{
    // Without this the input would go on sending packets to a destroyed dialog.
    if (m_input) m_input->SetPacketInterceptor(nullptr);
}

void CPressureStudioDlg::InstallTemplates()
{
    // The placeholders mark where OnInitDialog and AddTabs put the real windows. Those of the test
    // pad and the functions page start at the same corner, as OnTabChanged shows just one of the
    // two.
    InstallDialogTemplate(IDD, {"Radorizu Vururu", {393, 283},
        {{IDC_TABS, DlgItemKind::Placeholder, {7, 7, 386, 19}, ""},
         {IDC_TEST_PAD, DlgItemKind::Placeholder, {7, 19, 245, 219}, ""},
         {IDC_FUNCTIONS, DlgItemKind::Placeholder, {7, 19, 245, 256}, ""},
         {IDC_HINT, DlgItemKind::Static, {12, 221, 241, 230}, kTestHint, WS_VISIBLE},
         {IDC_CALIBRATE_LABEL, DlgItemKind::Static, {10, 235, 45, 243}, "Calibrate:", WS_VISIBLE},
         {IDC_SOFT_STROKES, DlgItemKind::PushButton, {46, 232, 94, 247}, "Soft strokes"},
         {IDC_FIRM_STROKES, DlgItemKind::PushButton, {96, 232, 144, 247}, "Firm strokes"},
         {IDC_DEFINE_LABEL, DlgItemKind::Static, {148, 235, 173, 243}, "Define:", WS_VISIBLE},
         {IDC_ACCEPT, DlgItemKind::PushButton, {174, 232, 206, 247}, "Accept"},
         {IDC_CANCEL_CALIBRATION, DlgItemKind::PushButton, {208, 232, 242, 247}, "Cancel"},
         {0xFFFF, DlgItemKind::GroupBox, {251, 19, 380, 256}, "Properties", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {258, 33, 292, 41}, "Tablet:", WS_VISIBLE},
         {IDC_TABLET_NAME, DlgItemKind::Static, {294, 33, 376, 41}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {258, 45, 292, 53}, "Device:", WS_VISIBLE},
         {IDC_DEVICE_NAME, DlgItemKind::Static, {294, 45, 376, 53}, "", WS_VISIBLE},
         {IDC_PRESSURE_LABEL, DlgItemKind::Static, {258, 57, 292, 65}, "Pressure:", WS_VISIBLE},
         {IDC_PRESSURE, DlgItemKind::Static, {294, 57, 376, 65}, "0%", WS_VISIBLE},
         {IDC_PRESSURE_BAR, DlgItemKind::Placeholder, {258, 70, 365, 81}, ""},
         {IDC_PROFILE, DlgItemKind::Placeholder, {258, 86, 373, 161}, ""},
         {IDC_LOAD, DlgItemKind::PushButton, {258, 164, 278, 177}, "Load"},
         {IDC_SAVE, DlgItemKind::PushButton, {280, 164, 300, 177}, "Save"},
         {IDC_RESET, DlgItemKind::PushButton, {302, 164, 373, 177}, "Reset Profile"},
         {IDC_ENABLE_PRESSURE, DlgItemKind::CheckBox, {258, 196, 373, 206}, "Enable Pressure Input"},
         {IDC_DISABLE_NOTE, DlgItemKind::Static, {258, 210, 373, 252},
          "If you disable pressure input then pressure data from all of your input devices will be ignored by the tools",
          WS_VISIBLE},
         {IDOK, DlgItemKind::DefPushButton, {235, 262, 285, 276}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {287, 262, 337, 276}, "Cancel"}}});
}

BOOL CPressureStudioDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (m_input) m_input->SetPacketInterceptor(this);
    m_view.CreateFromPlaceholder(*this, IDC_PROFILE);
    m_view.SetDrawDiagonal(true);
    // OnCursorChanged passes the view's curve to the model, so the view needs one before the first
    // call below. The straight line also stays when no pen end with pressure is found.
    m_view.SetPressure(*MakeDiagonalCurve());
    m_pad.CreateFromPlaceholder(*this, IDC_TEST_PAD);
    m_functions.CreateFromPlaceholder(*this, IDC_FUNCTIONS);
    m_bar.CreateFromPlaceholder(*this, IDC_PRESSURE_BAR);
    // These serve only a running calibration; StartCalibration enables them and EndCalibration
    // disables them again.
    for (UINT id : {IDC_ACCEPT, IDC_CANCEL_CALIBRATION, IDC_DEFINE_LABEL}) EnableItem(id, false);
    if (m_input && m_input->GetTabletHelper().IsTabletAvailable()) {
        SetDlgItemText(IDC_TABLET_NAME, "Pen tablet");
        // The first pen end with pressure is shown until the pen says which is in use.
        for (UINT cursor = 0; cursor < 3 && GetCurrentCursor() < 0; ++cursor)
            if (m_input->CursorHasPressure(cursor)) OnCursorChanged(int(cursor));
    }
    // A QLabel keeps its text on one line unless told to wrap.
    for (UINT id : {IDC_DISABLE_NOTE, IDC_HINT})
        if (auto* label = qobject_cast<QLabel*>(GetDlgItem(id)->GetWidget())) label->setWordWrap(true);
    if (auto* enable = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLE_PRESSURE)))
        enable->SetCheck(GetPreferences().GetPressureInput() ? BST_CHECKED : BST_UNCHECKED);
    AddTabs();
    // AddTabs connects the tab signal only after adding the tabs, so the first page has to be set
    // up by hand.
    OnTabChanged(0);
    return true;
}

void CPressureStudioDlg::AddTabs()
{
    CWnd* place = GetDlgItem(IDC_TABS);
    if (!place) return;
    // The dialog's widget owns the bar as its Qt parent; m_tabs only points to it and stays null
    // when the placeholder is absent.
    m_tabs = new QTabBar(GetWidget());
    m_tabs->setGeometry(place->GetWidget()->geometry());
    m_tabs->setExpanding(false);
    m_tabs->addTab(QStringLiteral("Pressure Setup"));
    // Page n belongs to tablet n - 1. Two tablets give three pages, the last two marked Tablet 1
    // and Tablet 2, while a single tablet's page has no number.
    const size_t tablets = m_input ? m_input->GetTabletHelper().GetDeviceCount() : 0;
    for (size_t tablet = 0; tablet < tablets; ++tablet)
        m_tabs->addTab(tablets == 1 ? QStringLiteral("Functions") : QStringLiteral("Functions (Tablet %1)").arg(tablet + 1));
    m_tabs->show();
    // The bar is also the context object, so the connection ends with it. Qt reports -1 when no
    // tab is current, which is ignored.
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_tabs, [this](int page) {
        if (page >= 0) OnTabChanged(page);
    });
}

void CPressureStudioDlg::OnTabChanged(int page)
{
    if (page != 0) m_pad.StopFading();
    m_pad.setVisible(page == 0);
    if (page == 0) m_pad.StartFading();
    // The controls are built anew before the page is shown, so it does not appear with those of
    // the tablet chosen before. Page 2 selects tablet 1, counted from 0.
    if (page != 0) m_functions.SelectTablet(unsigned(std::max(page - 1, 0)));
    m_functions.setVisible(page != 0);
    m_functions.update();
    // These items lie inside the functions page's area, so they must go while it is shown.
    for (UINT id : {IDC_SOFT_STROKES, IDC_FIRM_STROKES, IDC_ACCEPT, IDC_CANCEL_CALIBRATION, IDC_CALIBRATE_LABEL,
                    IDC_DEFINE_LABEL, IDC_HINT})
        ShowItem(id, page == 0);
}

void CPressureStudioDlg::OnCursorChanged(int cursor)
{
    // This runs for each packet read, not just when the pen end changes. When the model returns no
    // curve, the view, the name and the bar stay as they are.
    std::unique_ptr<O2DCurve> shown = m_model.ChangeCursor(cursor, m_view.GetCurve());
    if (!shown) return;
    m_view.SetPressure(*shown);
    SetDlgItemText(IDC_DEVICE_NAME, CursorName(cursor));
    m_pressureAvailable = m_input && m_input->CursorHasPressure(UINT(cursor));
    for (UINT id : {IDC_PRESSURE_LABEL, IDC_PRESSURE}) EnableItem(id, m_pressureAvailable);
    // The pressure may be the same, but the bar must be told of the new availability to change its
    // colours.
    m_bar.SetPressure(m_lastPressure, m_input ? m_input->GetTabletHelper().GetPressureRange() : 1, m_pressureAvailable);
}

void CPressureStudioDlg::OnResetProfile()
{
    m_view.SetPressure(*m_model.Reset());
    // The range goes back along with the curve, since GetResponsePressure scales the curve's
    // result by it.
    m_view.SetPressureRange(1.0, 0.0);
}

void CPressureStudioDlg::OnSaveProfile()
{
    const std::string device = GetDlgItemText(IDC_DEVICE_NAME);
    // With the pen tip in use the label starts as "Pen tip Pen tablet"; without a device name it
    // is the tablet name alone.
    std::string label = device.empty() ? GetDlgItemText(IDC_TABLET_NAME) : device + " " + GetDlgItemText(IDC_TABLET_NAME);
    CProfileLabelDlg ask(label, this);
    if (ask.DoModal() == IDOK) CPressureStudioModel::SaveProfile(m_view.GetCurve(), label);
}

void CPressureStudioDlg::OnLoadProfile()
{
    CProfileManagerDlg manager(this);
    if (manager.DoModal() != IDOK) return;
    const CPressureProfile* profile = GetResponseProfileTable().GetProfile(manager.GetSelectedIndex());
    // A missing profile, or one without a curve, leaves the view unchanged. The loaded curve goes
    // to the view only, and reaches the model at the next cursor change or on OK.
    if (profile && profile->GetCurve()) m_view.SetPressure(*profile->GetCurve());
}

void CPressureStudioDlg::EnableItem(UINT id, bool enable)
{
    if (CWnd* item = GetDlgItem(id)) item->GetWidget()->setEnabled(enable);
}

void CPressureStudioDlg::ShowItem(UINT id, bool show)
{
    if (CWnd* item = GetDlgItem(id)) item->GetWidget()->setVisible(show);
}

void CPressureStudioDlg::StartCalibration(bool lower)
{
    // Only the button of the other calibration is disabled, so one kind cannot be started in the
    // middle of the other.
    EnableItem(lower ? IDC_FIRM_STROKES : IDC_SOFT_STROKES, false);
    for (UINT id : {IDC_ACCEPT, IDC_CANCEL_CALIBRATION, IDC_DEFINE_LABEL}) EnableItem(id, true);
    SetDlgItemText(IDC_HINT, lower ? "Draw a few gentle strokes to calibrate the lower pressure range"
                                   : "Draw firm strokes to calibrate the upper pressure range");
    // The constructor's callback gives a calibrating pad the raw pressure, so the curve to be
    // adjusted does not affect what is measured.
    m_pad.Model().StartCalibration(lower);
}

void CPressureStudioDlg::EndCalibration(bool apply)
{
    for (UINT id : {IDC_SOFT_STROKES, IDC_FIRM_STROKES}) EnableItem(id, true);
    for (UINT id : {IDC_ACCEPT, IDC_CANCEL_CALIBRATION, IDC_DEFINE_LABEL}) EnableItem(id, false);
    SetDlgItemText(IDC_HINT, kTestHint);
    // Accept and Cancel both pass here, so the buttons and the hint are put back either way. When
    // the pad's model returns no curve, the view keeps its own.
    if (const auto bent = m_pad.Model().EndCalibration(apply, m_view.GetCurve())) m_view.SetPressure(*bent);
}

double CPressureStudioDlg::GetRawPressure() const
{
    if (!m_input || !m_input->IsInProximity()) return 1.0;
    // The cast comes before the division, so 300 of 1200 gives 0.25 and not the 0 of an integer
    // division.
    return double(m_lastPressure) / m_input->GetTabletHelper().GetPressureRange();
}

double CPressureStudioDlg::GetResponsePressure() const
{
    const double y = EvaluateResponseCurve(m_view.GetCurve(), GetRawPressure());
    // Maps the curve's 0 to 1 onto the view's range: with a lower end of 0.2 and an upper end of
    // 0.8, a curve value of 0.25 gives 0.2 + 0.6 * 0.25 = 0.35.
    return m_view.GetLowerRange() + (m_view.GetUpperRange() - m_view.GetLowerRange()) * y;
}

QColor CPressureStudioDlg::PenColour() const
{
    const int cursor = m_model.GetCurrentCursor();
    // The remainders are those of CursorName, 1 for the pen tip and 2 for the eraser. The puck, an
    // unknown cursor and a pen that is away share the last colour.
    if (m_input && m_input->IsInProximity() && cursor >= 0 && cursor % 3 == 1) return QColor(0x00, 0xC0, 0xFF);
    if (m_input && m_input->IsInProximity() && cursor >= 0 && cursor % 3 == 2) return QColor(0xFF, 0x30, 0x80);
    return QColor(0x1F, 0xD5, 0x00);
}

void CPressureStudioDlg::ShowPressure(int pressure)
{
    m_lastPressure = pressure;
    // m_input is used without a test because the calls come from the interceptor methods, and the
    // interceptor is only set when there is an input.
    const int range = m_input->GetTabletHelper().GetPressureRange();
    SetDlgItemText(IDC_PRESSURE, CPressureStudioModel::PressureText(pressure, range));
    m_bar.SetPressure(pressure, range, m_pressureAvailable);
}

LRESULT CPressureStudioDlg::OnTabletPacket(UINT serial, HCTX context)
{
    PACKET packet;
    if (m_input->ReadPacket(serial, context, &packet, sizeof packet)) {
        // Only a changed pressure touches the displays and adds a dab. ShowPressure goes first, so
        // that a dab asking for the pressure gets the new value from m_lastPressure.
        if (int(packet.pkNormalPressure) != m_lastPressure) {
            ShowPressure(int(packet.pkNormalPressure));
            m_pad.AddDab();
        }
        // Called even when the pressure is unchanged, since the user may have turned the pen to
        // its other end.
        OnCursorChanged(int(packet.pkCursor));
    }
    // Done after the read, whether or not that gave a packet.
    m_input->GetTabletHelper().FlushPackets(context);
    return 0;
}

LRESULT CPressureStudioDlg::OnTabletPacketExt(UINT serial, HCTX context)
{
    // The controls' state follows the tablet; no command is sent while the dialog is open.
    PACKETEXT packet;
    if (!m_input->ReadPacket(serial, context, &packet, sizeof packet)) return 0;
    // The packet is applied first, because the functions page then compares its controls with the
    // tablet's record.
    const CTabletInput::ControlChanges changes = m_input->UpdateControls(packet);
    if (changes.key || changes.ring || changes.strip) m_functions.RefreshChangedControls();
    return 0;
}

void CPressureStudioDlg::OnTabletProximity(bool entering)
{
    // Without this the last pressure would stay on display after the pen has left. GetRawPressure
    // does not return this 0, as it gives 1.0 while the pen is away.
    if (!entering) ShowPressure(0);
}

void CPressureStudioDlg::OnOK()
{
    const auto* enable = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLE_PRESSURE));
    // The model gets everything before the base class ends the dialog. If the check box cannot be
    // found, pressure input counts as switched off.
    m_model.Accept(m_view.GetCurve(), enable && enable->GetCheck() == BST_CHECKED, m_functionsModified);
    CLXBaseDialog::OnOK();
}

void RegisterPressureStudioDialog()
{
    // All three templates are installed before the hook is set, so they are in place when the
    // command opens the dialog and its two sub-dialogs.
    CPressureStudioDlg::InstallTemplates();
    CProfileLabelDlg::InstallTemplates();
    CProfileManagerDlg::InstallTemplates();
    CToolCt::PressureStudioHook() = [] {
        CWnd* main = AfxGetMainWnd();
        // The input is asked for at each opening and not kept from registration. The dialog lives
        // only as long as this call, so its destructor gives up the packets soon after DoModal
        // returns.
        CPressureStudioDlg dialog(CTabletInput::Current(), main ? main->GetWidget() : nullptr);
        dialog.DoModal();
    };
}
