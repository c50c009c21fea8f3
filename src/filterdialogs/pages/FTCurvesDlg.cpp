/*
 * Ties the curve editor, the end slider, the knot fields and Auto to one model that works directly
 * on the page's own parameters. Every user change ends in CurveChanged, which copies the editor's
 * curve into the model, refreshes the fields and, if asked, commits to the layer. Where the model
 * changes first, LoadEditor has to run before CurveChanged, or the editor's old curve would
 * overwrite the new one.
 */
#include "src/filterdialogs/pages/FTCurvesDlg.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/filterdialogs/base/ChannelNames.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/curves/CurveControls.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/pickup/AdjustmentPickers.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/util/bitmap/LockedBitmap.h"

BEGIN_MESSAGE_MAP(CFTCurvesDlg, CFTFilterDlg)
    ON_CONTROL(CBN_SELCHANGE, CFTCurvesDlg::IDC_CHANNEL, &CFTCurvesDlg::OnChannelChanged)
    ON_CONTROL(EN_CHANGE, CFTCurvesDlg::IDC_INPUT, &CFTCurvesDlg::OnKnotEdited)
    ON_CONTROL(EN_CHANGE, CFTCurvesDlg::IDC_OUTPUT, &CFTCurvesDlg::OnKnotEdited)
    ON_COMMAND(CFTCurvesDlg::IDC_EDITOR, &CFTCurvesDlg::OnEditorChanged)
    ON_COMMAND(CFTCurvesDlg::IDC_AUTO, &CFTCurvesDlg::OnAuto)
    ON_MESSAGE(WM_NOTIFY, &CFTCurvesDlg::OnSliderNotify)
END_MESSAGE_MAP()

CFTCurvesDlg::CFTCurvesDlg()
    : CFTFilterDlg(IDD, std::make_unique<CCurvesParams>()), m_model(*static_cast<CCurvesParams*>(GetParams()))
{
}

CFTCurvesDlg::~CFTCurvesDlg() = default;

void CFTCurvesDlg::InstallTemplates()
{
    // Rectangles are left, top, right, bottom. The two placeholders only reserve ids and space;
    // OnInitDialog puts the curve editor and the end slider in their place.
    std::vector<DlgItemTemplate> items{
        {IDC_PRESETS, DlgItemKind::DropDownList, {4, 4, 148, 16}, ""},
         {0xFFFF, DlgItemKind::Static, {4, 24, 34, 32}, "Channel:", WS_VISIBLE},
         {IDC_CHANNEL, DlgItemKind::DropDownList, {36, 22, 78, 34}, ""},
         {IDC_AUTO, DlgItemKind::PushButton, {128, 22, 148, 34}, "Auto"},
         {IDC_EDITOR, DlgItemKind::Placeholder, {8, 38, 148, 132}, ""},
         {IDC_END_SLIDER, DlgItemKind::Placeholder, {4, 133, 152, 141}, ""},
         {0xFFFF, DlgItemKind::Static, {4, 147, 30, 155}, "&Input:", WS_VISIBLE},
         {IDC_INPUT, DlgItemKind::Edit, {32, 145, 60, 157}, ""},
         {0xFFFF, DlgItemKind::Static, {80, 147, 110, 155}, "&Output:", WS_VISIBLE},
         {IDC_OUTPUT, DlgItemKind::Edit, {112, 145, 140, 157}, ""}};
    // The picker buttons have to be in the list before the next statement moves it into the
    // template.
    CAdjustmentPickerButtons::AppendTemplateItems(items, 80, 21, true);
    InstallDialogTemplate(IDD, {"", {152, 162}, std::move(items)});
}

BOOL CFTCurvesDlg::OnInitDialog()
{
    CFTFilterDlg::OnInitDialog();
    // A row's index is used as the channel number in both directions, so the order of these names
    // must match the model's channels.
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) {
        for (UINT name : {FilterDialogStrings::IDS_RGB, FilterDialogStrings::IDS_RED, FilterDialogStrings::IDS_GREEN,
                          FilterDialogStrings::IDS_BLUE})
            channels->AddString(OCResString(name).str());
        channels->SetCurSel(m_model.GetChannel());
    }
    m_editor = new CSplineWnd(this);
    SubclassDlgItem(IDC_EDITOR, *m_editor);
    m_endSlider = new CLevelsSlider(this);
    SubclassDlgItem(IDC_END_SLIDER, *m_endSlider);
    m_endSlider->SetRange(0, 255);
    // The handles start at the two ends of the range; LoadEditor below moves them to the shown
    // curve's end points.
    m_endSlider->AddHandle(0, 0x000000);
    m_endSlider->AddHandle(255, 0xFFFFFF);
    // The channel is read when the callback runs, so the picker gets the one shown then, not the
    // one shown at creation.
    m_pickerButtons.beforeCurvePicker = [this] { ShareChannelWithPicker(); };
    m_pickerButtons.Create(*this);
    // The editor must hold the model's curve first, because CurveChanged copies it back. Nothing
    // is committed, as opening the page changes no layer.
    LoadEditor();
    CurveChanged(false);
    return false;
}

// The picker buttons select the pickers unbound: a pick edits the active layer.
bool CFTCurvesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The picker buttons see each command first; only what they do not take reaches the base
    // class.
    return m_pickerButtons.OnCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))) ||
           CFTFilterDlg::OnCommand(wParam, lParam);
}

void CFTCurvesDlg::ShareChannelWithPicker() const
{
    // Without a registered curves dropper this does nothing.
    if (auto* picker = dynamic_cast<CurvesDropperMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_CURVES_DROPPER))))
        picker->SetChannel(m_model.GetChannel());
}

void CFTCurvesDlg::SetParams(const CFilterParams* params)
{
    // A call that arrives during the commit is dropped, not kept for later.
    if (!m_busy) CFTFilterDlg::SetParams(params);
}

// Called by the base's SetParams once the parameters hold the new values. It does not commit; a
// chosen preset is committed by OnPresetChosen afterwards.
void CFTCurvesDlg::ShowParams()
{
    LoadEditor();
    CurveChanged(false);
}

void CFTCurvesDlg::DoDataExchange(CDataExchange* pDX)
{
    CFTFilterDlg::DoDataExchange(pDX);
    CurveControls::ExchangeKnotLevels(pDX, m_input, m_output);
}

void CFTCurvesDlg::LoadEditor()
{
    if (m_editor) CurveControls::ShowCurve(*m_editor, m_endSlider, m_model.CurrentCurve());
}

void CFTCurvesDlg::CurveChanged(bool commit)
{
    // Leaves early before the controls exist and while Show is writing the fields, so a refresh
    // cannot start another change.
    if (!m_editor || IsLoading()) return;
    // Puts the selected knot's levels into m_input and m_output, which Show then writes to the
    // fields; the order matters.
    CurveControls::ShowSelectedKnot(*this, *m_editor, m_input, m_output);
    // Only the editor's first curve counts, and an empty editor leaves the model's curve alone.
    if (const auto& curves = m_editor->Editor().Curves(); !curves.empty()) m_model.CurrentCurve() = curves[0].spline;
    Show();
    if (!commit) return;
    // The layer's parameters come back while the page commits: the editor keeps its own.
    m_busy = true;
    CommitParams();
    m_busy = false;
}

void CFTCurvesDlg::OnChannelChanged()
{
    // The model changes channel before LoadEditor fetches the curve. Running CurveChanged in
    // between would store the previous channel's curve under the new one.
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) m_model.SetChannel(channels->GetCurSel());
    ShareChannelWithPicker();
    LoadEditor();
    CurveChanged(true);
}

void CFTCurvesDlg::OnKnotEdited()
{
    // Show also sets off EN_CHANGE, so loading is tested first. A failed UpdateData, such as for
    // text that is no number, leaves the curve as it is.
    if (IsLoading() || !m_editor || !UpdateData(true)) return;
    // Commits only if the knot was really moved.
    if (CurveControls::MoveSelectedKnot(*m_editor, m_input, m_output)) CurveChanged(true);
}

LRESULT CFTCurvesDlg::OnSliderNotify(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    // All WM_NOTIFY messages of the page arrive here; those from other controls are passed over.
    if (!notice || notice->hdr.idFrom != IDC_END_SLIDER || !m_endSlider) return 0;
    // The model decides where the handle may stand. Its answer goes back to the slider, so the two
    // agree even if the drag went further.
    const int kept = m_model.MoveInputHandle(notice->handle, m_endSlider->GetHandleValue(notice->handle));
    m_endSlider->SetHandleValue(notice->handle, kept);
    LoadEditor();
    CurveChanged(true);
    return 0;
}

void CFTCurvesDlg::OnAuto()
{
    // Alt asks for the options first; cancelling them changes nothing.
    const std::optional<AutoColourOptions> options = ChooseAutoColourOptions(this, GetKeyState(VK_MENU) < 0);
    if (!options) return;
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow();
    // Leaves before Reset, so without a composite the curves stay untouched.
    if (!below) return;
    // Every curve starts from its default; the master stays there.
    const int channel = m_model.GetChannel();
    // The shown channel is saved before the reset and put back after it, so the page stays where
    // the user was.
    m_model.Reset();
    m_model.SetChannel(channel);
    m_model.AutoAdjust(*below, *options);
    LoadEditor();
    CurveChanged(true);
}
