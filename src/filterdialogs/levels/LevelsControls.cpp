/*
 * Connects the level edits, two sliders and a histogram of a dialog to the levels held by a model.
 * Load copies the model's levels into m_values and moves the slider handles, while Exchange
 * carries m_values to or from the edits, so a caller that loads must also run a data exchange
 * before the edits change. In the other direction, edits are read back through Values, and slider
 * moves go straight into the model through OnSliderNotify. Create has to run before the sliders or
 * the histogram can show anything.
 */
#include "src/filterdialogs/levels/LevelsControls.h"

#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/controls/LevelsSlider.h"

namespace {
constexpr int kLcPlainNumberUnit = 12;
constexpr int kLcDecimalUnit = 13;
constexpr COLORREF kLcBlack = 0x000000, kLcGrey = 0x7F7F7F, kLcWhite = 0xFFFFFF;
enum LcEdit { LcInputBlack, LcGamma, LcInputWhite, LcOutputBlack, LcOutputWhite };
} // namespace

void CLevelsControls::Create(CDialog& dialog)
{
    m_histogram = new OUIHistogramGraphWnd(&dialog);
    dialog.SubclassDlgItem(IDC_HISTOGRAM, *m_histogram);
    m_inputSlider = new CLevelsSlider(&dialog);
    dialog.SubclassDlgItem(IDC_INPUT_SLIDER, *m_inputSlider);
    m_inputSlider->SetRange(0, 255);
    // The order of these calls matters: Load and the model's MoveInputHandle address the handles
    // as 0 black, 1 grey and 2 white.
    m_inputSlider->AddHandle(0, kLcBlack);
    m_inputSlider->AddHandle(127, kLcGrey);
    m_inputSlider->AddHandle(255, kLcWhite);
    m_outputSlider = new CLevelsSlider(&dialog);
    dialog.SubclassDlgItem(IDC_OUTPUT_SLIDER, *m_outputSlider);
    m_outputSlider->SetRange(0, 255);
    m_outputSlider->AddHandle(0, kLcBlack);
    m_outputSlider->AddHandle(255, kLcWhite);
}

void CLevelsControls::Exchange(CDataExchange* pDX)
{
    // The edit exchanges a float while the model keeps a double, so a local stands between them.
    // It is copied back only when saving, so merely showing the levels does not round the stored
    // gamma.
    float gamma = float(m_values.gamma);
    m_edits[LcInputBlack].DDX_Int(pDX, IDC_INPUT_BLACK, m_values.inputBlack, kLcPlainNumberUnit, 0);
    m_edits[LcGamma].DDX_Float(pDX, IDC_GAMMA, gamma, kLcDecimalUnit, 2);
    m_edits[LcGamma].DDX_SpinStep(pDX, 0.1);
    m_edits[LcInputWhite].DDX_Int(pDX, IDC_INPUT_WHITE, m_values.inputWhite, kLcPlainNumberUnit, 0);
    m_edits[LcOutputBlack].DDX_Int(pDX, IDC_OUTPUT_BLACK, m_values.outputBlack, kLcPlainNumberUnit, 0);
    m_edits[LcOutputWhite].DDX_Int(pDX, IDC_OUTPUT_WHITE, m_values.outputWhite, kLcPlainNumberUnit, 0);
    if (pDX->m_bSaveAndValidate) m_values.gamma = gamma;
}

void CLevelsControls::Load(const CLevelsDialogModel& model)
{
    m_values = model.GetLevels();
    // Before Create the sliders are null; the values are still taken and just the handles are
    // skipped.
    if (m_inputSlider) {
        m_inputSlider->SetHandleValue(0, m_values.inputBlack);
        m_inputSlider->SetHandleValue(1, model.GetGreyHandle());
        m_inputSlider->SetHandleValue(2, m_values.inputWhite);
    }
    if (m_outputSlider) {
        m_outputSlider->SetHandleValue(0, m_values.outputBlack);
        m_outputSlider->SetHandleValue(1, m_values.outputWhite);
    }
}

void CLevelsControls::ShowHistogram(const CLevelsDialogModel::Histogram& histogram)
{
    if (m_histogram) m_histogram->SetHistogram(histogram, kLcBlack);
}

bool CLevelsControls::OnSliderNotify(CLevelsDialogModel& model, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    if (!notice) return false;
    // The notice gives only the handle's index here; its position is read from the slider. The
    // model may limit that position, so the caller has to call Load afterwards to put the handle
    // where the model left it.
    if (notice->hdr.idFrom == IDC_INPUT_SLIDER && m_inputSlider)
        model.MoveInputHandle(notice->handle, m_inputSlider->GetHandleValue(notice->handle));
    else if (notice->hdr.idFrom == IDC_OUTPUT_SLIDER && m_outputSlider)
        model.MoveOutputHandle(notice->handle, m_outputSlider->GetHandleValue(notice->handle));
    else
        return false;
    return true;
}
