#pragma once
// The controls of the Levels dialog and the Levels page over a CLevelsDialogModel: the five
// level edits, the histogram and the input and output sliders, created over a dialog's
// placeholders, exchanged and shown together, and a slider notice handed to the model.
#include "src/dialogs/controls/EditUnit.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"

#include <array>

class CDialog;
class CLevelsSlider;
class OUIHistogramGraphWnd;

class CLevelsControls {
public:
    static constexpr UINT IDC_CHANNEL = 1363;
    static constexpr UINT IDC_HISTOGRAM = 1078;
    static constexpr UINT IDC_INPUT_SLIDER = 1756;
    static constexpr UINT IDC_OUTPUT_SLIDER = 1757;
    static constexpr UINT IDC_INPUT_BLACK = 1359;
    static constexpr UINT IDC_GAMMA = 1360;
    static constexpr UINT IDC_INPUT_WHITE = 1361;
    static constexpr UINT IDC_OUTPUT_BLACK = 1362;
    static constexpr UINT IDC_OUTPUT_WHITE = 1358;
    static constexpr UINT IDC_AUTO = 2259;

    // The histogram and the sliders over the dialog's placeholders.
    void Create(CDialog& dialog);
    // The edits and the values they show.
    void Exchange(CDataExchange* pDX);
    const CLevelsDialogModel::Levels& Values() const { return m_values; }
    // The values to show (the caller exchanges them) and the handles.
    void Load(const CLevelsDialogModel& model);
    void ShowHistogram(const CLevelsDialogModel::Histogram& histogram);
    // A handle of either slider moved: the model takes it. False for a notice of another control.
    bool OnSliderNotify(CLevelsDialogModel& model, LPARAM lParam);

private:
    CLevelsDialogModel::Levels m_values;
    std::array<CEditUnit, 5> m_edits;
    OUIHistogramGraphWnd* m_histogram = nullptr;
    CLevelsSlider* m_inputSlider = nullptr;
    CLevelsSlider* m_outputSlider = nullptr;
};
