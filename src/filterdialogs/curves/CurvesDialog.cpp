/*
 * Runs a dialog in which the model holds one curve per channel and the editor shows the current
 * one. Picks, slider moves, Auto, reset and a channel change alter the model first, then call
 * LoadEditor to show the result and Sync to finish. Changes made in the editor or typed into the
 * knot edits run the other way: Sync copies the editor's first curve into the model. LoadEditor
 * therefore has to come before Sync, or the editor's old curve would overwrite what the model has
 * just worked out.
 */
#include "src/filterdialogs/curves/CurvesDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/ChannelNames.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/curves/CurveControls.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/tools/ToolCommandIds.h"

IMPLEMENT_DYNCREATE(CCurvesDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CCurvesDialog, CAdjustmentFilterDlg)
    ON_CONTROL(CBN_SELCHANGE, CCurvesDialog::IDC_CHANNEL, &CCurvesDialog::OnChannelChanged)
    ON_CONTROL(EN_CHANGE, CCurvesDialog::IDC_INPUT, &CCurvesDialog::OnKnotEdited)
    ON_CONTROL(EN_CHANGE, CCurvesDialog::IDC_OUTPUT, &CCurvesDialog::OnKnotEdited)
    ON_COMMAND(CCurvesDialog::IDC_EDITOR, &CCurvesDialog::Sync)
    ON_COMMAND(CCurvesDialog::IDC_AUTO, &CCurvesDialog::OnAuto)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CCurvesDialog::OnReset)
    ON_MESSAGE(WM_NOTIFY, &CCurvesDialog::OnSliderNotify)
END_MESSAGE_MAP()

CCurvesDialog::CCurvesDialog() : CAdjustmentFilterDlg(IDD) {}

CCurvesDialog::~CCurvesDialog() = default;

UINT CCurvesDialog::GetPositionSectionId() const { return FilterDialogStrings::IDS_SECTION_CURVES; }

void CCurvesDialog::InstallTemplates()
{
    // The two level edits must keep the ids that CurveControls uses, 1447 and 1448, since it finds
    // them by its own constants.
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "&Channel:", WS_VISIBLE},
        {IDC_CHANNEL, DlgItemKind::DropDownList, {42, 7, 120, 19}, ""},
        {IDC_EDITOR, DlgItemKind::Placeholder, {7, 24, 172, 150}, ""},
        {IDC_INPUT_SLIDER, DlgItemKind::Placeholder, {5, 152, 174, 162}, ""},
        {0xFFFF, DlgItemKind::Static, {7, 168, 35, 176}, "&Input:", WS_VISIBLE},
        {IDC_INPUT, DlgItemKind::Edit, {37, 166, 67, 178}, ""},
        {0xFFFF, DlgItemKind::Static, {80, 168, 110, 176}, "&Output:", WS_VISIBLE},
        {IDC_OUTPUT, DlgItemKind::Edit, {112, 166, 142, 178}, ""},
        {IDC_AUTO, DlgItemKind::PushButton, {180, 70, 230, 83}, "&Auto"},
    };
    CAdjustmentPickerButtons::AppendTemplateItems(items, 124, 6, true);
    AppendAdjustmentCommonItems(items, 180, 178);
    InstallDialogTemplate(IDD, {"Curves", {237, 185}, std::move(items)});
}

BOOL CCurvesDialog::OnInitDialog()
{
    CAdjustmentFilterDlg::OnInitDialog();
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL)); channels && m_document) {
        for (UINT name : AdjustmentChannelNames(m_document->GetEditTarget(), m_document->GetColourMode()))
            channels->AddString(OCResString(name).str());
        channels->SetCurSel(m_model.GetChannel());
    }
    m_editor = new CSplineWnd(this);
    SubclassDlgItem(IDC_EDITOR, *m_editor);
    m_inputSlider = new CLevelsSlider(this);
    SubclassDlgItem(IDC_INPUT_SLIDER, *m_inputSlider);
    m_inputSlider->SetRange(0, 255);
    // Both handles are added before LoadEditor, which sets handles 0 and 1 by index from the
    // curve's end knots.
    m_inputSlider->AddHandle(0, 0x000000);
    m_inputSlider->AddHandle(255, 0xFFFFFF);
    LoadEditor();
    Sync();
    BindPickers({ID_TOOL_WHITE_POINT, ID_TOOL_BLACK_POINT, ID_TOOL_CURVES_DROPPER}, ID_TOOL_WHITE_POINT);
    m_pickerButtons.Create(*this);
    return true;
}

bool CCurvesDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The picker buttons see the command's id and notice code first; the base class gets the
    // command only when they answer false.
    return m_pickerButtons.OnCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))) ||
           CAdjustmentFilterDlg::OnCommand(wParam, lParam);
}

void CCurvesDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    CurveControls::ExchangeKnotLevels(pDX, m_input, m_output);
}

void CCurvesDialog::LoadEditor()
{
    if (m_editor) CurveControls::ShowCurve(*m_editor, m_inputSlider, m_model.CurrentCurve());
}

void CCurvesDialog::Sync()
{
    // Before OnInitDialog has made the editor there is no curve to read, and m_loading turns away
    // a call that arrives while the edits are being written.
    if (!m_editor || m_loading) return;
    CurveControls::ShowSelectedKnot(*this, *m_editor, m_input, m_output);
    if (const auto& curves = m_editor->Editor().Curves(); !curves.empty()) m_model.CurrentCurve() = curves[0].spline;
    // Should writing the edits raise their change notice, the flag makes OnKnotEdited return at
    // once, so the dialog's own text is not taken for typing.
    m_loading = true;
    UpdateData(false);
    m_loading = false;
    ParamsChanged();
}

void CCurvesDialog::OnChannelChanged()
{
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) m_model.SetChannel(channels->GetCurSel());
    // The new channel's curve must reach the editor before Sync, or the previous channel's curve
    // would be copied into the new channel.
    LoadEditor();
    Sync();
}

void CCurvesDialog::OnKnotEdited()
{
    // UpdateData(true) brings the typed text into m_input and m_output. A typed 300 is then
    // clamped to 255 by the move, and Sync reads the knot back and rewrites the edits from it.
    if (m_loading || !m_editor || !UpdateData(true)) return;
    if (CurveControls::MoveSelectedKnot(*m_editor, m_input, m_output)) Sync();
}

LRESULT CCurvesDialog::OnSliderNotify(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    if (!notice || notice->hdr.idFrom != IDC_INPUT_SLIDER || !m_inputSlider) return 0;
    // The slider reports a level that may lie past the neighbouring knot, so the model limits it
    // and the handle is put back there: with a neighbour at 100, a black handle dragged to 150
    // returns to 99.
    const int kept = m_model.MoveInputHandle(notice->handle, m_inputSlider->GetHandleValue(notice->handle));
    m_inputSlider->SetHandleValue(notice->handle, kept);
    LoadEditor();
    Sync();
    return 0;
}

void CCurvesDialog::OnAuto()
{
    // Alt asks for the options first.
    const std::optional<AutoColourOptions> options = ChooseAutoColourOptions(this, GetKeyState(VK_MENU) < 0);
    // Without options the curves stay as they are, and ParamsChanged is not called.
    if (!options) return;
    const Kernel::CPtr<LockedBitmap> source = GetSourceBitmap();
    if (!source) return;
    m_model.AutoAdjust(*source, *options);
    LoadEditor();
    Sync();
}

void CCurvesDialog::OnReset()
{
    m_model.Reset();
    // The model has gone back to channel 0, so the list is moved to match and still names the
    // curve being shown.
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) channels->SetCurSel(0);
    LoadEditor();
    Sync();
}

void CCurvesDialog::OnPickBlackPoint(int editTarget, DWORD colour)
{
    m_model.PickBlackPoint(editTarget, colour);
    LoadEditor();
    Sync();
}

void CCurvesDialog::OnPickWhitePoint(int editTarget, DWORD colour)
{
    m_model.PickWhitePoint(editTarget, colour);
    LoadEditor();
    Sync();
}

void CCurvesDialog::OnAddCurvePoint(DWORD value)
{
    // A refused pick leaves the editor and the parameters alone.
    if (!m_model.AddCurvePoint(value)) return;
    LoadEditor();
    Sync();
}
