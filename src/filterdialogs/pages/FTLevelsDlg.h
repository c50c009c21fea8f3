#pragma once
// CFTLevelsDlg: the Levels parameter page. One channel at a time: input black, gamma and
// white, output black and white as edits and as slider handles under the channel's histogram
// of the picture below the layer, and Auto. The rules are CLevelsDialogModel's; every change
// of a level commits, choosing a channel does not.
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/levels/LevelsControls.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"

class CFTLevelsDlg : public CFTFilterDlg {
public:
    static constexpr UINT IDD = 1437;

    CFTLevelsDlg();
    ~CFTLevelsDlg() override;
    static void InstallTemplates();

    const CLevelsDialogModel& GetModel() const { return m_model; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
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
    void ShowChannelHistogram();
    // After a change of the levels: show them and commit.
    void Changed();

    CLevelsDialogModel m_model;
    CLevelsControls m_controls;
    CAdjustmentPickerButtons m_pickerButtons;
    DECLARE_MESSAGE_MAP()
};
