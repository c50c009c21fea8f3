#include "src/filterdialogs/pages/FTLevelsDlg.h"

#include "platform/raster/filters/LevelsParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/base/ChannelNames.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace {
constexpr int kFlPlainNumberUnit = 12;
constexpr int kFlDecimalUnit = 13;
constexpr COLORREF kFlBlack = 0x000000, kFlGrey = 0x7F7F7F, kFlWhite = 0xFFFFFF;
enum FlEdit { FlInputBlack, FlGamma, FlInputWhite, FlOutputBlack, FlOutputWhite };
} // namespace

BEGIN_MESSAGE_MAP(CFTLevelsDlg, CFTFilterDlg)
    ON_CONTROL(CBN_SELCHANGE, CFTLevelsDlg::IDC_CHANNEL, &CFTLevelsDlg::OnChannelChanged)
    ON_CONTROL(EN_VALUECHANGED, CFTLevelsDlg::IDC_INPUT_BLACK, &CFTLevelsDlg::OnInputBlack)
    ON_CONTROL(EN_VALUECHANGED, CFTLevelsDlg::IDC_INPUT_WHITE, &CFTLevelsDlg::OnInputWhite)
    ON_CONTROL(EN_VALUECHANGED, CFTLevelsDlg::IDC_GAMMA, &CFTLevelsDlg::OnGamma)
    ON_CONTROL(EN_VALUECHANGED, CFTLevelsDlg::IDC_OUTPUT_BLACK, &CFTLevelsDlg::OnOutputBlack)
    ON_CONTROL(EN_VALUECHANGED, CFTLevelsDlg::IDC_OUTPUT_WHITE, &CFTLevelsDlg::OnOutputWhite)
    ON_COMMAND(CFTLevelsDlg::IDC_AUTO, &CFTLevelsDlg::OnAuto)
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
    InstallDialogTemplate(IDD, {"", {152, 178},
        {{IDC_PRESETS, DlgItemKind::DropDownList, {4, 4, 148, 16}, ""},
         {0xFFFF, DlgItemKind::Static, {4, 24, 34, 32}, "Channel:", WS_VISIBLE},
         {IDC_CHANNEL, DlgItemKind::DropDownList, {36, 22, 110, 34}, ""},
         {IDC_AUTO, DlgItemKind::PushButton, {114, 22, 148, 34}, "Auto"},
         {IDC_HISTOGRAM, DlgItemKind::Placeholder, {4, 38, 148, 100}, ""},
         {IDC_INPUT_SLIDER, DlgItemKind::Placeholder, {2, 101, 150, 111}, ""},
         {IDC_INPUT_BLACK, DlgItemKind::Edit, {4, 114, 30, 126}, ""},
         {1454, DlgItemKind::Spin, {30, 114, 38, 126}, ""},
         {IDC_GAMMA, DlgItemKind::Edit, {60, 114, 86, 126}, ""},
         {4084, DlgItemKind::Spin, {86, 114, 94, 126}, ""},
         {IDC_INPUT_WHITE, DlgItemKind::Edit, {114, 114, 140, 126}, ""},
         {4085, DlgItemKind::Spin, {140, 114, 148, 126}, ""},
         {IDC_OUTPUT_SLIDER, DlgItemKind::Placeholder, {2, 132, 150, 142}, ""},
         {IDC_OUTPUT_BLACK, DlgItemKind::Edit, {4, 145, 30, 157}, ""},
         {4086, DlgItemKind::Spin, {30, 145, 38, 157}, ""},
         {IDC_OUTPUT_WHITE, DlgItemKind::Edit, {114, 145, 140, 157}, ""},
         {4087, DlgItemKind::Spin, {140, 145, 148, 157}, ""}}});
}

BOOL CFTLevelsDlg::OnInitDialog()
{
    CFTFilterDlg::OnInitDialog();
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) {
        const int colourMode = GetDocument() ? GetDocument()->GetColourMode() : ColourMode::RGB;
        for (UINT name : AdjustmentChannelNames(-1, colourMode))
            channels->AddString(OCResString(name, FilterDialogStrings::Module()).str());
        channels->SetCurSel(m_model.GetChannel());
    }
    m_histogramWnd = new OUIHistogramGraphWnd(this);
    SubclassDlgItem(IDC_HISTOGRAM, *m_histogramWnd);
    m_inputSlider = new CLevelsSlider(this);
    SubclassDlgItem(IDC_INPUT_SLIDER, *m_inputSlider);
    m_inputSlider->SetRange(0, 255);
    m_inputSlider->AddHandle(0, kFlBlack);
    m_inputSlider->AddHandle(127, kFlGrey);
    m_inputSlider->AddHandle(255, kFlWhite);
    m_outputSlider = new CLevelsSlider(this);
    SubclassDlgItem(IDC_OUTPUT_SLIDER, *m_outputSlider);
    m_outputSlider->SetRange(0, 255);
    m_outputSlider->AddHandle(0, kFlBlack);
    m_outputSlider->AddHandle(255, kFlWhite);
    ShowParams();
    ShowHistogram();
    return false;
}

void CFTLevelsDlg::DoDataExchange(CDataExchange* pDX)
{
    CFTFilterDlg::DoDataExchange(pDX);
    float gamma = float(m_values.gamma);
    m_edits[FlInputBlack].DDX_Int(pDX, IDC_INPUT_BLACK, m_values.inputBlack, kFlPlainNumberUnit, 0);
    m_edits[FlGamma].DDX_Float(pDX, IDC_GAMMA, gamma, kFlDecimalUnit, 2);
    m_edits[FlGamma].DDX_SpinStep(pDX, 0.1);
    m_edits[FlInputWhite].DDX_Int(pDX, IDC_INPUT_WHITE, m_values.inputWhite, kFlPlainNumberUnit, 0);
    m_edits[FlOutputBlack].DDX_Int(pDX, IDC_OUTPUT_BLACK, m_values.outputBlack, kFlPlainNumberUnit, 0);
    m_edits[FlOutputWhite].DDX_Int(pDX, IDC_OUTPUT_WHITE, m_values.outputWhite, kFlPlainNumberUnit, 0);
    if (pDX->m_bSaveAndValidate) m_values.gamma = gamma;
}

void CFTLevelsDlg::ShowParams()
{
    m_model.LoadChannel(m_model.GetChannel());
    ShowLevels();
}

void CFTLevelsDlg::ShowLevels()
{
    m_values = m_model.GetLevels();
    Show();
    if (m_inputSlider) {
        m_inputSlider->SetHandleValue(0, m_values.inputBlack);
        m_inputSlider->SetHandleValue(1, m_model.GetGreyHandle());
        m_inputSlider->SetHandleValue(2, m_values.inputWhite);
    }
    if (m_outputSlider) {
        m_outputSlider->SetHandleValue(0, m_values.outputBlack);
        m_outputSlider->SetHandleValue(1, m_values.outputWhite);
    }
}

void CFTLevelsDlg::ShowHistogram()
{
    if (!m_histogramWnd) return;
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow();
    const int colourMode = GetDocument() ? GetDocument()->GetColourMode() : ColourMode::RGB;
    m_histogramWnd->SetHistogram(m_model.ComputeHistogram(below.get(), -1, colourMode), kFlBlack);
}

void CFTLevelsDlg::Changed()
{
    ShowLevels();
    CommitParams();
}

void CFTLevelsDlg::OnChannelChanged()
{
    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) m_model.LoadChannel(channels->GetCurSel());
    ShowLevels();
    ShowHistogram();
}

void CFTLevelsDlg::OnInputBlack()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetInputBlack(m_values.inputBlack);
    Changed();
}

void CFTLevelsDlg::OnInputWhite()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetInputWhite(m_values.inputWhite);
    Changed();
}

void CFTLevelsDlg::OnGamma()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetGamma(m_values.gamma);
    Changed();
}

void CFTLevelsDlg::OnOutputBlack()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetOutputBlack(m_values.outputBlack);
    Changed();
}

void CFTLevelsDlg::OnOutputWhite()
{
    if (IsLoading() || !UpdateData(true)) return;
    m_model.SetOutputWhite(m_values.outputWhite);
    Changed();
}

LRESULT CFTLevelsDlg::OnSliderNotify(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    if (!notice) return 0;
    if (notice->hdr.idFrom == IDC_INPUT_SLIDER && m_inputSlider)
        m_model.MoveInputHandle(notice->handle, m_inputSlider->GetHandleValue(notice->handle));
    else if (notice->hdr.idFrom == IDC_OUTPUT_SLIDER && m_outputSlider)
        m_model.MoveOutputHandle(notice->handle, m_outputSlider->GetHandleValue(notice->handle));
    else
        return 0;
    Changed();
    return 0;
}

void CFTLevelsDlg::OnAuto()
{
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow();
    if (!below) return;
    m_model.AutoAdjust(*below, GetPreferences().GetAutoAdjustSettings());
    ShowLevels();
    ShowHistogram();
    CommitParams();
}
