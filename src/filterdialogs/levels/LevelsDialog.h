#pragma once
// CLevelsDialog: the Levels adjustment dialog. Per channel: input black, grey (gamma) and
// white, output black and white, as edits and as slider handles under the channel's
// histogram; Auto runs automatic levels or contrast with the stored options. The rules are
// CLevelsDialogModel's.
#include "platform/raster/filters/LevelsParams.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/levels/LevelsControls.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"

class CLevelsDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CLevelsDialog)
public:
    static constexpr UINT IDD = 553;
    static constexpr UINT IDC_CHANNEL = CLevelsControls::IDC_CHANNEL;
    static constexpr UINT IDC_HISTOGRAM = CLevelsControls::IDC_HISTOGRAM;
    static constexpr UINT IDC_INPUT_SLIDER = CLevelsControls::IDC_INPUT_SLIDER;
    static constexpr UINT IDC_OUTPUT_SLIDER = CLevelsControls::IDC_OUTPUT_SLIDER;
    static constexpr UINT IDC_INPUT_BLACK = CLevelsControls::IDC_INPUT_BLACK;
    static constexpr UINT IDC_GAMMA = CLevelsControls::IDC_GAMMA;
    static constexpr UINT IDC_INPUT_WHITE = CLevelsControls::IDC_INPUT_WHITE;
    static constexpr UINT IDC_OUTPUT_BLACK = CLevelsControls::IDC_OUTPUT_BLACK;
    static constexpr UINT IDC_OUTPUT_WHITE = CLevelsControls::IDC_OUTPUT_WHITE;
    static constexpr UINT IDC_AUTO = CLevelsControls::IDC_AUTO;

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
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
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
    CLevelsDialogModel::Histogram m_histogram{};
    CLevelsControls m_controls;
    CAdjustmentPickerButtons m_pickerButtons;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
