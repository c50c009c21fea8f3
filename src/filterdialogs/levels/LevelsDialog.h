#pragma once
// CLevelsDialog: the Levels adjustment dialog. Per channel: input black, grey (gamma) and
// white, output black and white, as edits and as slider handles under the channel's
// histogram; Auto runs automatic levels or contrast with the stored options. The rules are
// CLevelsDialogModel's.
#include "platform/raster/filters/LevelsParams.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"

#include <array>

class CLevelsSlider;
class OUIHistogramGraphWnd;

class CLevelsDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CLevelsDialog)
public:
    static constexpr UINT IDD = 553;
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

    CLevelsDialog();
    ~CLevelsDialog() override;

    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;
    void OnPickBlackPoint(int editTarget, DWORD colour) override;
    void OnPickGreyPoint(int editTarget, DWORD colour) override;
    void OnPickWhitePoint(int editTarget, DWORD colour) override;

    const CLevelsDialogModel& GetModel() const { return m_model; }
    const CLevelsDialogModel::Histogram& GetHistogram() const { return m_histogram; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChannelChanged();
    void OnInputBlack();
    void OnInputWhite();
    void OnGamma();
    void OnOutputBlack();
    void OnOutputWhite();
    void OnAuto();
    void OnReset();
    LRESULT OnSliderNotify(WPARAM, LPARAM lParam);
    // Shows the selected channel: its levels in the edits and handles, its histogram.
    void ShowChannel();
    void ShowLevels();
    // After a user change of the levels.
    void Changed();

    CLevelsParams m_params{FilterType::Levels};
    CLevelsDialogModel m_model{m_params};
    CLevelsDialogModel::Levels m_values;
    CLevelsDialogModel::Histogram m_histogram{};
    std::array<CEditUnit, 5> m_edits;
    OUIHistogramGraphWnd* m_histogramWnd = nullptr;
    CLevelsSlider* m_inputSlider = nullptr;
    CLevelsSlider* m_outputSlider = nullptr;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
