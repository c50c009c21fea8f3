/*
 * Runs the colour management dialog over a model that holds the profile lists and the user's
 * choices. OnInitDialog copies the model into the controls; clicks and OK copy the controls back
 * with ReadControls, and the model then decides what is enabled and, on OK, takes over the result.
 * Alongside this, a timer that follows the mouse and an event filter that follows the focus both
 * choose the hint text. m_listDropped holds back the mouse's hints while a combo's list is open.
 */
#include "src/dialogs/colourmanagement/ColourManagementDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/colourmanagement/ColourManagementStrings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace {

constexpr UINT kCmGroup = 1849;
constexpr UINT kCmRgbLabel = 1846;
constexpr UINT kCmMonitorLabel = 1847;
constexpr UINT kCmPrinterLabel = 1848;
// The interval at which the mouse position is polled for the hint.
constexpr UINT kCmHintMs = 75;

void InstallColourManagementTemplate()
{
    using Model = CColourManagementModel;
    // The constructor calls this for every dialog, so a template that is already installed is left
    // alone.
    if (FindDialogTemplate(CColourManagementDlg::IDD, ColourManagementStrings::Module())) return;
    InstallDialogTemplate(CColourManagementDlg::IDD,
                          {"Colour Management", {251, 204},
                           {{kCmGroup, DlgItemKind::GroupBox, {7, 7, 244, 130}, ""},
                            {Model::kEnableCheck, DlgItemKind::CheckBox, {14, 16, 200, 28}, "&Enable colour management"},
                            {kCmRgbLabel, DlgItemKind::Static, {14, 34, 90, 44}, "&Internal RGB:"},
                            {Model::kRgbCombo, DlgItemKind::DropDownList, {92, 32, 236, 46}, ""},
                            {kCmMonitorLabel, DlgItemKind::Static, {14, 54, 90, 64}, "&Monitor profile:"},
                            {Model::kMonitorCombo, DlgItemKind::DropDownList, {92, 52, 236, 66}, ""},
                            {Model::kProofingCheck, DlgItemKind::CheckBox, {14, 76, 236, 88}, "&Proof for current printer profile"},
                            {kCmPrinterLabel, DlgItemKind::Static, {14, 96, 90, 106}, "P&rinter profile:"},
                            {Model::kPrinterCombo, DlgItemKind::DropDownList, {92, 94, 236, 108}, ""},
                            {Model::kHintArea, DlgItemKind::Static, {7, 136, 244, 178}, "Hint"},
                            {IDOK, DlgItemKind::DefPushButton, {140, 184, 190, 198}, "OK"},
                            {IDCANCEL, DlgItemKind::PushButton, {194, 184, 244, 198}, "Cancel"}}},
                          ColourManagementStrings::Module());
}

} // namespace

BEGIN_MESSAGE_MAP(CColourManagementDlg, CLXBaseDialog)
    ON_COMMAND(CColourManagementModel::kEnableCheck, &CColourManagementDlg::OnEnableClicked)
    ON_COMMAND(CColourManagementModel::kProofingCheck, &CColourManagementDlg::OnProofingClicked)
    ON_WM_TIMER(&CColourManagementDlg::OnTimer)
END_MESSAGE_MAP()

CColourManagementDlg::CColourManagementDlg(CColourSettings& settings, const CColourProfileEnumerator& profiles, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_model(settings, profiles, false)
{
    // The template is installed under this same module.
    m_module = ColourManagementStrings::Module();
    InstallColourManagementTemplate();
}

CColourManagementDlg::~CColourManagementDlg() { KillTimer(kHintTimer); }

BOOL CColourManagementDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // The timer runs until the destructor stops it.
    SetTimer(kHintTimer, kCmHintMs);
    static_cast<CButton*>(GetDlgItem(CColourManagementModel::kEnableCheck))->SetCheck(m_model.m_management);
    static_cast<CButton*>(GetDlgItem(CColourManagementModel::kProofingCheck))->SetCheck(m_model.m_proofing);
    FillCombo(CColourManagementModel::kRgbCombo, m_model.GetRgbList(), m_model.m_rgbSelection);
    FillCombo(CColourManagementModel::kMonitorCombo, m_model.GetMonitorList(), m_model.m_monitorSelection);
    FillCombo(CColourManagementModel::kPrinterCombo, m_model.GetPrinterList(), m_model.m_printerSelection);
    for (UINT id : {CColourManagementModel::kEnableCheck, CColourManagementModel::kRgbCombo, CColourManagementModel::kMonitorCombo,
                    CColourManagementModel::kProofingCheck, CColourManagementModel::kPrinterCombo})
        GetDlgItem(id)->GetWidget()->installEventFilter(this);
    // The enabled states are worked out from the model, which at this point agrees with the
    // controls just filled.
    UpdateEnabling();
    ShowHint(CColourManagementModel::HintFor(CColourManagementModel::kEnableCheck));
    return 1;
}

// Fills a combo in the order of the model's list. A selection is a position in that list, and
// ReadControls stores GetCurSel unchanged, so the combo must not sort its entries.
void CColourManagementDlg::FillCombo(UINT id, const std::vector<ColourProfilePair>& list, int selection)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    for (int i = 0; i < int(list.size()); ++i) {
        combo->AddString(list[i].displayName);
        combo->SetItemData(i, std::uintptr_t(i));
    }
    combo->SetCurSel(selection);
    // The drop-down list is a widget of its own; watching it is how eventFilter learns that it
    // opens or closes.
    combo->view()->installEventFilter(this);
}

// Copies the state of the controls into the model's fields. It has to run before the model is
// asked what is enabled, as the answers would otherwise rest on the state before the click.
void CColourManagementDlg::ReadControls()
{
    m_model.m_management = static_cast<CButton*>(GetDlgItem(CColourManagementModel::kEnableCheck))->GetCheck() == BST_CHECKED;
    m_model.m_proofing = static_cast<CButton*>(GetDlgItem(CColourManagementModel::kProofingCheck))->GetCheck() == BST_CHECKED;
    m_model.m_rgbSelection = static_cast<CComboBox*>(GetDlgItem(CColourManagementModel::kRgbCombo))->GetCurSel();
    m_model.m_monitorSelection = static_cast<CComboBox*>(GetDlgItem(CColourManagementModel::kMonitorCombo))->GetCurSel();
    m_model.m_printerSelection = static_cast<CComboBox*>(GetDlgItem(CColourManagementModel::kPrinterCombo))->GetCurSel();
}

void CColourManagementDlg::UpdateEnabling()
{
    const bool profiles = m_model.IsProfileChoiceEnabled();
    for (UINT id : {kCmRgbLabel, UINT(CColourManagementModel::kRgbCombo), kCmMonitorLabel, UINT(CColourManagementModel::kMonitorCombo)})
        GetDlgItem(id)->GetWidget()->setEnabled(profiles);
    // The printer label follows the proofing check box, while the combo beside it has a condition
    // of its own.
    GetDlgItem(kCmPrinterLabel)->GetWidget()->setEnabled(m_model.IsProofingCheckEnabled());
    GetDlgItem(CColourManagementModel::kProofingCheck)->GetWidget()->setEnabled(m_model.IsProofingCheckEnabled());
    GetDlgItem(CColourManagementModel::kPrinterCombo)->GetWidget()->setEnabled(m_model.IsPrinterComboEnabled());
}

void CColourManagementDlg::OnEnableClicked()
{
    ReadControls();
    UpdateEnabling();
}

void CColourManagementDlg::OnProofingClicked()
{
    ReadControls();
    // Proofing affects only the printer combo, so the other controls need no update here.
    GetDlgItem(CColourManagementModel::kPrinterCombo)->GetWidget()->setEnabled(m_model.IsPrinterComboEnabled());
}

void CColourManagementDlg::ShowHint(UINT textId)
{
    // An id of 0 means there is no hint for the control, and the last text stays. The second test
    // matters because the timer fires about 13 times a second: resting the mouse on one control
    // would otherwise repaint the hint each time.
    if (!textId || textId == m_shownHint) return;
    m_shownHint = textId;
    auto* hint = GetDlgItem(CColourManagementModel::kHintArea);
    hint->SetWindowText(OCResString(textId, ColourManagementStrings::Module()).str());
    hint->GetWidget()->repaint();
}

void CColourManagementDlg::ShowHintAt(QPoint point)
{
    // An open list lies over other controls, and the lookup by position would find the one
    // underneath it.
    if (m_listDropped) return;
    QWidget* child = childAt(point);
    // childAt may return a widget that has no CWnd, or nothing between the controls; in both cases
    // the hint is left as it is.
    CWnd* control = child ? CWnd::FromWidget(child) : nullptr;
    if (control) ShowHint(CColourManagementModel::HintFor(control->GetDlgCtrlID()));
}

// The cursor position is in screen coordinates, whereas childAt needs the dialog's own.
void CColourManagementDlg::OnTimer(UINT_PTR) { ShowHintAt(mapFromGlobal(QCursor::pos())); }

// Handles two kinds of watched object: showing or hiding a combo's list sets or clears
// m_listDropped, and a control that gains focus shows its hint. The event is then passed to the
// base class, so the controls still react to it as usual.
bool CColourManagementDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        for (UINT id : {CColourManagementModel::kRgbCombo, CColourManagementModel::kMonitorCombo, CColourManagementModel::kPrinterCombo})
            if (watched == static_cast<CComboBox*>(GetDlgItem(id))->view()) m_listDropped = event->type() == QEvent::Show;
    } else if (event->type() == QEvent::FocusIn) {
        // The cast relies on the filter being installed on widgets only, as it is in OnInitDialog
        // and FillCombo.
        if (CWnd* control = CWnd::FromWidget(static_cast<QWidget*>(watched)))
            ShowHint(CColourManagementModel::HintFor(control->GetDlgCtrlID()));
    }
    return CLXBaseDialog::eventFilter(watched, event);
}

void CColourManagementDlg::OnOK()
{
    // The controls are read first, while the dialog is still open; the model's OnOK then works on
    // these values and not on those of the last click.
    ReadControls();
    CLXBaseDialog::OnOK();
    m_model.OnOK();
}

bool RunColourManagementDialog(QWidget* parent)
{
    // The settings and profiles are declared before the dialog that receives references to them,
    // so they are destroyed after it.
    CColourSettings settings(OCAppRegistry::UserRegistry());
    const CColourProfileEnumerator profiles;
    CColourManagementDlg dialog(settings, profiles, parent);
    return dialog.DoModal() == IDOK;
}
