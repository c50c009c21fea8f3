/*
 * Connects the level controls to a CLevelsDialogModel built over the page's own CLevelsParams, so
 * a level set in the model is what CommitParams sends. A typed value goes from the edits through
 * UpdateData into the controls' values, then to the model, and Changed reloads the controls from
 * the model and commits. Slider handles reach the model through the controls' notify handler and
 * end in Changed too. Choosing a channel reloads the levels and the histogram without a commit.
 */
#include "src/filterdialogs/pages/FTLevelsDlg.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/base/ChannelNames.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

BEGIN_MESSAGE_MAP(CFTLevelsDlg, CFTFilterDlg)
    ON_CONTROL(CBN_SELCHANGE, CLevelsControls::IDC_CHANNEL, &CFTLevelsDlg::OnChannelChanged)
    ON_CONTROL(EN_VALUECHANGED, CLevelsControls::IDC_INPUT_BLACK, &CFTLevelsDlg::OnInputBlack)
    ON_CONTROL(EN_VALUECHANGED, CLevelsControls::IDC_INPUT_WHITE, &CFTLevelsDlg::OnInputWhite)
    ON_CONTROL(EN_VALUECHANGED, CLevelsControls::IDC_GAMMA, &CFTLevelsDlg::OnGamma)
    ON_CONTROL(EN_VALUECHANGED, CLevelsControls::IDC_OUTPUT_BLACK, &CFTLevelsDlg::OnOutputBlack)
    ON_CONTROL(EN_VALUECHANGED, CLevelsControls::IDC_OUTPUT_WHITE, &CFTLevelsDlg::OnOutputWhite)
    ON_COMMAND(CLevelsControls::IDC_AUTO, &CFTLevelsDlg::OnAuto)
    ON_MESSAGE(WM_NOTIFY, &CFTLevelsDlg::OnSliderNotify)
END_MESSAGE_MAP()

CFTLevelsDlg::CFTLevelsDlg()
    : CFTFilterDlg(IDD, std::make_unique<CLevelsParams>(FilterType::Levels)),
      m_model(*static_cast<CLevelsParams*>(GetParams()))
{
}

CFTLevelsDlg::~CFTLevelsDlg() = default;

void CFTLevelsDlg::InstallTemplates()
{
    // Above the host's buttons: at most 162 units high.
    std::vector<DlgItemTemplate> items{
        {IDC_PRESETS, DlgItemKind::DropDownList, {4, 4, 148, 16}, ""},
         {0xFFFF, DlgItemKind::Static, {4, 24, 34, 32}, "Channel:", WS_VISIBLE},
         {CLevelsControls::IDC_CHANNEL, DlgItemKind::DropDownList, {36, 22, 90, 34}, ""},
         {CLevelsControls::IDC_AUTO, DlgItemKind::PushButton, {126, 22, 148, 34}, "Auto"},
         {CLevelsControls::IDC_HISTOGRAM, DlgItemKind::Placeholder, {4, 38, 148, 84}, ""},
         {CLevelsControls::IDC_INPUT_SLIDER, DlgItemKind::Placeholder, {2, 85, 150, 95}, ""},
         {CLevelsControls::IDC_INPUT_BLACK, DlgItemKind::Edit, {4, 98, 30, 110}, ""},
         {1454, DlgItemKind::Spin, {30, 98, 38, 110}, ""},
         {CLevelsControls::IDC_GAMMA, DlgItemKind::Edit, {60, 98, 86, 110}, ""},
         {4084, DlgItemKind::Spin, {86, 98, 94, 110}, ""},
         {CLevelsControls::IDC_INPUT_WHITE, DlgItemKind::Edit, {114, 98, 140, 110}, ""},
         {4085, DlgItemKind::Spin, {140, 98, 148, 110}, ""},
         {CLevelsControls::IDC_OUTPUT_SLIDER, DlgItemKind::Placeholder, {2, 116, 150, 126}, ""},
         {CLevelsControls::IDC_OUTPUT_BLACK, DlgItemKind::Edit, {4, 129, 30, 141}, ""},
         {4086, DlgItemKind::Spin, {30, 129, 38, 141}, ""},
         {CLevelsControls::IDC_OUTPUT_WHITE, DlgItemKind::Edit, {114, 129, 140, 141}, ""},
         {4087, DlgItemKind::Spin, {140, 129, 148, 141}, ""}};
    CAdjustmentPickerButtons::AppendTemplateItems(items, 92, 21, false);
    // At 148 units the page ends above the 164 (167 - 3) that the host leaves over its buttons, so
    // the button row stays where it is.
    InstallDialogTemplate(IDD, {"", {152, 148}, std::move(items)});
}

BOOL CFTLevelsDlg::OnInitDialog()
{
    CFTFilterDlg::OnInitDialog();
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(CLevelsControls::IDC_CHANNEL))) {
        const int colourMode = GetDocument() ? GetDocument()->GetColourMode() : ColourMode::RGB;
        for (UINT name : AdjustmentChannelNames(-1, colourMode))
            channels->AddString(OCResString(name).str());
        // List position and channel number are the same thing here and in OnChannelChanged, so the
        // names have to be added in the model's channel order.
        channels->SetCurSel(m_model.GetChannel());
    }
    m_controls.Create(*this);
    m_pickerButtons.Create(*this);
    // The host loads the layer's parameters before the window is created, so they are shown here,
    // once the channel list and the level controls exist.
    ShowParams();
    ShowChannelHistogram();
    return false;
}

// The picker buttons select the pickers unbound: a pick edits the active layer.
bool CFTLevelsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_pickerButtons.OnCommand(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))) ||
           CFTFilterDlg::OnCommand(wParam, lParam);
}

// Runs in both directions: UpdateData(true) fills the controls' values from the edits, and Show
// writes the loaded values back to them.
void CFTLevelsDlg::DoDataExchange(CDataExchange* pDX)
{
    CFTFilterDlg::DoDataExchange(pDX);
    m_controls.Exchange(pDX);
}

void CFTLevelsDlg::ShowParams()
{
    // The parameters may have been replaced since the model last read them, so the current channel
    // is loaded again; the user's choice of channel stays.
    m_model.LoadChannel(m_model.GetChannel());
    ShowLevels();
}

void CFTLevelsDlg::ShowLevels()
{
    // Load only hands the model's levels to the controls object; Show then exchanges them to the
    // windows with change notices ignored, so nothing is committed from here.
    m_controls.Load(m_model);
    Show();
}

// Builds a composite of the layers below on each call, so it runs when the page opens, the channel
// changes or Auto is used, not on each change of a level. Without a document the composite is null
// and the colour mode falls back to RGB.
void CFTLevelsDlg::ShowChannelHistogram()
{
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow();
    const int colourMode = GetDocument() ? GetDocument()->GetColourMode() : ColourMode::RGB;
    m_controls.ShowHistogram(m_model.ComputeHistogram(below.get(), -1, colourMode));
}

// Reloading the controls from the model before the commit makes edits and handles agree, and shows
// the value the model kept rather than the one typed.
void CFTLevelsDlg::Changed()
{
    ShowLevels();
    CommitParams();
}

void CFTLevelsDlg::OnChannelChanged()
{
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(CLevelsControls::IDC_CHANNEL))) m_model.LoadChannel(channels->GetCurSel());
    ShowLevels();
    ShowChannelHistogram();
}

void CFTLevelsDlg::OnInputBlack()
{
    // The pattern of the five edit handlers: notices raised while Show fills the edits are
    // dropped, since they would commit values nobody entered, and a failed exchange leaves the
    // model alone. UpdateData has to come before Values(), which otherwise still holds the
    // previous numbers.
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetInputBlack(m_controls.Values().inputBlack);
    Changed();
}

void CFTLevelsDlg::OnInputWhite()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetInputWhite(m_controls.Values().inputWhite);
    Changed();
}

void CFTLevelsDlg::OnGamma()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetGamma(m_controls.Values().gamma);
    Changed();
}

void CFTLevelsDlg::OnOutputBlack()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetOutputBlack(m_controls.Values().outputBlack);
    Changed();
}

void CFTLevelsDlg::OnOutputWhite()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetOutputWhite(m_controls.Values().outputWhite);
    Changed();
}

LRESULT CFTLevelsDlg::OnSliderNotify(WPARAM, LPARAM lParam)
{
    // The controls put the handle's new position into the model themselves; only a notice that
    // they report as a change is shown and committed.
    if (m_controls.OnSliderNotify(m_model, lParam)) Changed();
    return 0;
}

// GetKeyState is negative while the key is held down, which is how Alt is recognised.
void CFTLevelsDlg::OnAuto()
{
    // Alt asks for the options first; cancelling them changes nothing.
    const std::optional<AutoColourOptions> options = ChooseAutoColourOptions(this, GetKeyState(VK_MENU) < 0);
    if (!options) return;
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow();
    // Auto derives the levels from the picture under the layer, so without a composite there is
    // nothing to measure and the levels stay as they are.
    if (!below) return;
    m_model.AutoAdjust(*below, *options);
    ShowLevels();
    ShowChannelHistogram();
    CommitParams();
}
