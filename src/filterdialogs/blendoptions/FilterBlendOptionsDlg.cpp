/*
 * Edits a blend mode and an opacity, passes each accepted change to the model and asks it for a
 * preview after a pause. The callback registered with the command fills in the target, the indexes
 * and the starting values, runs the dialog modally and copies the values back on OK. OnInitDialog
 * builds the model from those members, so they have to be set before DoModal. Both change handlers
 * share one timer.
 */
#include "src/filterdialogs/blendoptions/FilterBlendOptionsDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/pages/PageStrings.h"

namespace {
constexpr int kBoPlainNumberUnit = 12;
constexpr DWORD kBoHelpContext = 166;
constexpr UINT kBoHelpContextCommand = 1; // the help system's context topic command
} // namespace

BEGIN_MESSAGE_MAP(CFilterBlendOptionsDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CFilterBlendOptionsDlg::IDC_BLEND_MODE, &CFilterBlendOptionsDlg::OnBlendMode)
    ON_CONTROL(EN_CHANGE, CFilterBlendOptionsDlg::IDC_OPACITY, &CFilterBlendOptionsDlg::OnOpacity)
    ON_COMMAND(CFilterBlendOptionsDlg::IDC_HELP, &CFilterBlendOptionsDlg::OnHelpButton)
    ON_WM_TIMER(&CFilterBlendOptionsDlg::OnTimer)
END_MESSAGE_MAP()

CFilterBlendOptionsDlg::CFilterBlendOptionsDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

CFilterBlendOptionsDlg::~CFilterBlendOptionsDlg() = default;

void CFilterBlendOptionsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Blend Options", {207, 62},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 60, 17}, "&Blend Mode:", WS_VISIBLE},
         {IDC_BLEND_MODE, DlgItemKind::Placeholder, {62, 7, 150, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 60, 35}, "&Opacity:", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {62, 25, 92, 37}, ""},
         {4083, DlgItemKind::Spin, {92, 25, 100, 37}, ""},
         {IDOK, DlgItemKind::DefPushButton, {156, 7, 200, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {156, 24, 200, 38}, "Cancel"},
         {IDC_HELP, DlgItemKind::PushButton, {156, 41, 200, 55}, "&Help"}}});
}

UINT CFilterBlendOptionsDlg::GetPositionSectionId() const { return PageStrings::IDS_SECTION_BLEND_OPTIONS; }

void CFilterBlendOptionsDlg::SetTarget(CTavrinDoc* document, CFilterLayer* layer)
{
    m_document = document;
    m_layer = layer;
}

BOOL CFilterBlendOptionsDlg::OnInitDialog()
{
    // Made first, while the members still hold the values the caller set.
    m_model = std::make_unique<CFilterBlendOptionsModel>(m_document, m_layer, m_group, m_item, m_blendMode, m_opacity);
    // Filling the edit and the list can raise the same notifications as a user's change. The
    // handlers return while this is set, so opening the dialog neither changes the model nor arms
    // a preview.
    m_loading = true;
    CLXBaseDialog::OnInitDialog();
    m_blendModes = new CBlendModeCb(this);
    m_blendModes->SetShowPaintModes(false);
    if (m_document) m_blendModes->SetColourMode(m_document->GetColourMode());
    m_blendModes->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    m_blendModes->SelectBlendMode(m_blendMode);
    m_loading = false;
    return true;
}

void CFilterBlendOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_opacityEdit.DDX_Int(pDX, IDC_OPACITY, m_opacity, kBoPlainNumberUnit, 0);
    // An opacity outside 0 to 100 fails the exchange, and UpdateData(true) then returns false to
    // OnOpacity.
    m_opacityEdit.DDV_MinMax(pDX, m_opacity, 0, 100);
}

void CFilterBlendOptionsDlg::RestartPreviewTimer()
{
    // Each accepted change starts the pause again: changes at 0, 200 and 400 ms lead to one
    // preview at about 900 ms.
    KillTimer(kPreviewTimer);
    SetTimer(kPreviewTimer, kPreviewPauseMs);
    m_previewPending = true;
}

void CFilterBlendOptionsDlg::OnBlendMode()
{
    if (m_loading || !m_blendModes || !m_model) return;
    m_blendMode = m_blendModes->GetSelectedBlendMode();
    // The model's answer decides whether a preview is due; on false a timer already running is
    // left alone.
    if (m_model->SetBlendMode(m_blendMode)) RestartPreviewTimer();
}

void CFilterBlendOptionsDlg::OnOpacity()
{
    if (m_loading || !m_model) return;
    // The exchange can store the typed number before the range check rejects it, so the last good
    // value is kept and put back. Typing 250 over 40 leaves m_opacity at 40 and does not reach the
    // model.
    const int kept = m_opacity;
    if (!UpdateData(true)) {
        m_opacity = kept;
        return;
    }
    if (m_model->SetOpacity(m_opacity)) RestartPreviewTimer();
}

void CFilterBlendOptionsDlg::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer) return;
    // A window timer repeats until it is killed, so this limits each pause to one preview.
    KillTimer(kPreviewTimer);
    m_previewPending = false;
    if (m_model) m_model->Preview();
}

void CFilterBlendOptionsDlg::OnCancel()
{
    // The timer is stopped before Restore runs; a preview that fired afterwards would put the
    // changed values back on the layer.
    KillTimer(kPreviewTimer);
    m_previewPending = false;
    CLXBaseDialog::OnCancel();
    if (m_model) m_model->Restore();
}

void CFilterBlendOptionsDlg::OnHelpButton()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(kBoHelpContext, kBoHelpContextCommand);
}

// Has to run before the command needs its options dialog: it installs the template that the
// constructor names by IDD and gives the command its callback.
void RegisterFilterBlendOptionsDialog()
{
    CFilterBlendOptionsDlg::InstallTemplates();
    CSetFilterLayerBlendOptionsCmd::SetOptionsDialog(
        [](CTavrinDoc& document, CFilterLayer& layer, int group, int item, int& blendMode, int& opacity) {
            CWnd* main = AfxGetMainWnd();
            CFilterBlendOptionsDlg dialog(main ? main->GetWidget() : nullptr);
            dialog.SetTarget(&document, &layer);
            dialog.m_group = group;
            dialog.m_item = item;
            dialog.m_blendMode = blendMode;
            dialog.m_opacity = opacity;
            // Any result but OK returns before the references are written, so the caller's blend
            // mode and opacity stay as they were.
            if (dialog.DoModal() != IDOK) return false;
            blendMode = dialog.m_blendMode;
            opacity = dialog.m_opacity;
            return true;
        });
}
