#pragma once
// CFTLevelsDlg: the Levels parameter page. One channel at a time: input black, gamma and
// white, output black and white as edits and as slider handles under the channel's histogram
// of the picture below the layer, and Auto. The rules are CLevelsDialogModel's; every change
// of a level commits, choosing a channel does not.
#include "src/dialogs/controls/EditUnit.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"

#include <array>

class CLevelsSlider;
class OUIHistogramGraphWnd;

class CFTLevelsDlg : public CFTFilterDlg {
public:
    static constexpr UINT IDD = 1437;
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

    CFTLevelsDlg();
    ~CFTLevelsDlg() override;
    static void InstallTemplates();

    const CLevelsDialogModel& GetModel() const { return m_model; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowParams() override;

private:
    void OnChannelChanged();
    void OnInputBlack();
    void OnInputWhite();
    void OnGamma();
    void OnOutputBlack();
    void OnOutputWhite();
    void OnAuto();
    LRESULT OnSliderNotify(WPARAM, LPARAM lParam);
    // The shown channel's levels in the edits and handles.
    void ShowLevels();
    void ShowHistogram();
    // After a change of the levels: show them and commit.
    void Changed();

    CLevelsDialogModel m_model;
    CLevelsDialogModel::Levels m_values;
    std::array<CEditUnit, 5> m_edits;
    OUIHistogramGraphWnd* m_histogramWnd = nullptr;
    CLevelsSlider* m_inputSlider = nullptr;
    CLevelsSlider* m_outputSlider = nullptr;
    DECLARE_MESSAGE_MAP()
};
