/*
 * Runs the Levels dialog by passing each user action to the model and then showing the model's
 * answer again. Edits and slider moves change the selected channel and end in Changed, which
 * refreshes the values and reports the new parameters. Auto, reset and the point pickers can alter
 * other channels too, so they go through ShowChannel, which rereads the channel and recomputes its
 * histogram before ParamsChanged. The m_loading flag is shared by ShowLevels and the edit
 * handlers, and keeps the dialog's own writes from being taken for user input.
 */
#include "src/filterdialogs/levels/LevelsDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/ChannelNames.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/tools/ToolCommandIds.h"

IMPLEMENT_DYNCREATE(CLevelsDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CLevelsDialog, CAdjustmentFilterDlg)
    ON_CONTROL(CBN_SELCHANGE, CLevelsDialog::IDC_CHANNEL, &CLevelsDialog::OnChannelChanged)
    ON_CONTROL(EN_VALUECHANGED, CLevelsDialog::IDC_INPUT_BLACK, &CLevelsDialog::OnInputBlack)
    ON_CONTROL(EN_VALUECHANGED, CLevelsDialog::IDC_INPUT_WHITE, &CLevelsDialog::OnInputWhite)
    ON_CONTROL(EN_VALUECHANGED, CLevelsDialog::IDC_GAMMA, &CLevelsDialog::OnGamma)
    ON_CONTROL(EN_VALUECHANGED, CLevelsDialog::IDC_OUTPUT_BLACK, &CLevelsDialog::OnOutputBlack)
    ON_CONTROL(EN_VALUECHANGED, CLevelsDialog::IDC_OUTPUT_WHITE, &CLevelsDialog::OnOutputWhite)
    ON_COMMAND(CLevelsDialog::IDC_AUTO, &CLevelsDialog::OnAuto)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CLevelsDialog::OnReset)
    ON_MESSAGE(WM_NOTIFY, &CLevelsDialog::OnSliderNotify)
END_MESSAGE_MAP()

CLevelsDialog::CLevelsDialog() : CAdjustmentFilterDlg(IDD) {}

CLevelsDialog::~CLevelsDialog() = default;

UINT CLevelsDialog::GetPositionSectionId() const { return FilterDialogStrings::IDS_SECTION_LEVELS; }

void CLevelsDialog::InstallTemplates()
{
    // CLevelsControls finds its edits and placeholders by these IDs, so they must match the
    // constants in that class. Each spin item directly follows the edit it adjoins and starts at
    // that edit's right border.
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "&Channel:", WS_VISIBLE},
        {IDC_CHANNEL, DlgItemKind::DropDownList, {42, 7, 120, 19}, ""},
        {0xFFFF, DlgItemKind::Static, {7, 25, 60, 33}, "Input Levels:", WS_VISIBLE},
        {IDC_INPUT_BLACK, DlgItemKind::Edit, {62, 23, 88, 35}, ""},
        {1454, DlgItemKind::Spin, {88, 23, 96, 35}, ""},
        {IDC_GAMMA, DlgItemKind::Edit, {100, 23, 126, 35}, ""},
        {4084, DlgItemKind::Spin, {126, 23, 134, 35}, ""},
        {IDC_INPUT_WHITE, DlgItemKind::Edit, {138, 23, 164, 35}, ""},
        {4085, DlgItemKind::Spin, {164, 23, 172, 35}, ""},
        {IDC_HISTOGRAM, DlgItemKind::Placeholder, {7, 40, 172, 120}, ""},
        {IDC_INPUT_SLIDER, DlgItemKind::Placeholder, {5, 121, 174, 131}, ""},
        {0xFFFF, DlgItemKind::Static, {7, 137, 60, 145}, "Output Levels:", WS_VISIBLE},
        {IDC_OUTPUT_BLACK, DlgItemKind::Edit, {62, 135, 88, 147}, ""},
        {4086, DlgItemKind::Spin, {88, 135, 96, 147}, ""},
        {IDC_OUTPUT_WHITE, DlgItemKind::Edit, {138, 135, 164, 147}, ""},
        {4087, DlgItemKind::Spin, {164, 135, 172, 147}, ""},
        {IDC_OUTPUT_SLIDER, DlgItemKind::Placeholder, {5, 150, 174, 160}, ""},
        {IDC_AUTO, DlgItemKind::PushButton, {180, 70, 230, 83}, "&Auto"},
    };
    CAdjustmentPickerButtons::AppendTemplateItems(items, 124, 6, false);
    AppendAdjustmentCommonItems(items, 180, 170);
    InstallDialogTemplate(IDD, {"Levels", {237, 190}, std::move(items)});
}

BOOL CLevelsDialog::OnInitDialog()
{
    CAdjustmentFilterDlg::OnInitDialog();
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL)); channels && m_document) {
        // A name's position in the list is the channel number passed to LoadChannel, so the names
        // must come in the model's channel order.
        for (UINT name : AdjustmentChannelNames(m_document->GetEditTarget(), m_document->GetColourMode()))
            channels->AddString(OCResString(name).str());
        channels->SetCurSel(m_model.GetChannel());
    }
    // The controls must exist before ShowChannel, since Load and ShowHistogram skip sliders and a
    // histogram that are still null.
    m_controls.Create(*this);
    ShowChannel();
    BindPickers({ID_TOOL_WHITE_POINT, ID_TOOL_BLACK_POINT}, ID_TOOL_WHITE_POINT);
    m_pickerButtons.Create(*this);
    return true;
}

bool CLevelsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The picker buttons get the command first; the base class sees it only if they do not take
    // it.
    return m_pickerButtons.OnCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))) ||
           CAdjustmentFilterDlg::OnCommand(wParam, lParam);
}

void CLevelsDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    m_controls.Exchange(pDX);
}

void CLevelsDialog::ShowLevels()
{
    // Writing the edits can raise EN_VALUECHANGED. While the flag is set the edit handlers return
    // at once, which prevents a half-shown set of levels from being stored and ShowLevels from
    // being entered again.
    m_loading = true;
    m_controls.Load(m_model);
    UpdateData(false);
    m_loading = false;
}

void CLevelsDialog::ShowChannel()
{
    // Rereads the parameters for the same channel, because Auto, reset or a picker may have
    // changed them behind the model's working copy.
    m_model.LoadChannel(m_model.GetChannel());
    const Kernel::CPtr<LockedBitmap> source = GetSourceBitmap();
    // Without a document there is no edit target or colour mode to choose a histogram by, so an
    // empty one is shown.
    m_histogram = m_document ? m_model.ComputeHistogram(source.get(), m_document->GetEditTarget(), m_document->GetColourMode())
                             : CLevelsDialogModel::Histogram{};
    m_controls.ShowHistogram(m_histogram);
    ShowLevels();
}

void CLevelsDialog::Changed()
{
    // The levels are shown again because the model may have limited what was entered. The
    // histogram stays as ShowChannel last computed it.
    ShowLevels();
    ParamsChanged();
}

void CLevelsDialog::OnChannelChanged()
{
    // The model clamps the index, so a selection of -1 loads channel 0.
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) m_model.LoadChannel(channels->GetCurSel());
    ShowChannel();
}

void CLevelsDialog::OnInputBlack()
{
    // UpdateData(true) reads all the edits into the controls' values, but only the one that
    // changed goes to the model. If the read fails, nothing is stored. With input white at 100, a
    // typed 150 is stored as 98 and Changed writes 98 back into the edit.
    if (m_loading || !UpdateData(true)) return;
    m_model.SetInputBlack(m_controls.Values().inputBlack);
    Changed();
}

void CLevelsDialog::OnInputWhite()
{
    // The white end is limited the other way: with input black at 100, a typed 50 becomes 102.
    if (m_loading || !UpdateData(true)) return;
    m_model.SetInputWhite(m_controls.Values().inputWhite);
    Changed();
}

void CLevelsDialog::OnGamma()
{
    // The grey handle has no value of its own; Changed moves it to the position that follows from
    // the new gamma.
    if (m_loading || !UpdateData(true)) return;
    m_model.SetGamma(m_controls.Values().gamma);
    Changed();
}

void CLevelsDialog::OnOutputBlack()
{
    // Unlike the input levels, the output levels are limited to 0..255 but not held apart, so
    // black may lie above white.
    if (m_loading || !UpdateData(true)) return;
    m_model.SetOutputBlack(m_controls.Values().outputBlack);
    Changed();
}

void CLevelsDialog::OnOutputWhite()
{
    if (m_loading || !UpdateData(true)) return;
    m_model.SetOutputWhite(m_controls.Values().outputWhite);
    Changed();
}

LRESULT CLevelsDialog::OnSliderNotify(WPARAM, LPARAM lParam)
{
    // A notice from any other control returns false and leaves the parameters unreported.
    if (m_controls.OnSliderNotify(m_model, lParam)) Changed();
    return 0;
}

void CLevelsDialog::OnAuto()
{
    // Alt asks for the options first.
    const std::optional<AutoColourOptions> options = ChooseAutoColourOptions(this, GetKeyState(VK_MENU) < 0);
    // No options means no adjustment: the levels stay as they were and no change is reported.
    if (!options) return;
    const Kernel::CPtr<LockedBitmap> source = GetSourceBitmap();
    if (!source) return;
    m_model.AutoAdjust(*source, *options);
    ShowChannel();
    ParamsChanged();
}

void CLevelsDialog::OnReset()
{
    m_model.Reset();
    // The model's reset also selects channel 0, so the list has to be moved there to agree with
    // the levels shown.
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) channels->SetCurSel(0);
    ShowChannel();
    ParamsChanged();
}

void CLevelsDialog::OnPickBlackPoint(int editTarget, DWORD colour)
{
    // The pick may set channels other than the one displayed, so the whole channel is shown anew
    // rather than just its edits.
    m_model.PickBlackPoint(editTarget, colour);
    ShowChannel();
    ParamsChanged();
}

void CLevelsDialog::OnPickGreyPoint(int, DWORD colour)
{
    // The grey pick works from the colour alone, whatever the edit target.
    m_model.PickGreyPoint(colour);
    ShowChannel();
    ParamsChanged();
}

void CLevelsDialog::OnPickWhitePoint(int editTarget, DWORD colour)
{
    m_model.PickWhitePoint(editTarget, colour);
    ShowChannel();
    ParamsChanged();
}
