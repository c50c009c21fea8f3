#pragma once
// CCurvesDialog: the Curves adjustment dialog: the curve of the selected channel in a curve
// editor, the selected knot's input and output, the input slider's end handles and Auto. The
// rules are CCurvesDialogModel's.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/curves/CurvesDialogModel.h"

class CLevelsSlider;
class CSplineWnd;

class CCurvesDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CCurvesDialog)
public:
    static constexpr UINT IDD = 554;
    static constexpr UINT IDC_CHANNEL = 1363;
    static constexpr UINT IDC_EDITOR = 1239;
    static constexpr UINT IDC_INPUT = 1447;
    static constexpr UINT IDC_OUTPUT = 1448;
    static constexpr UINT IDC_INPUT_SLIDER = 1756;
    static constexpr UINT IDC_AUTO = 2259;

    CCurvesDialog();
    ~CCurvesDialog() override;

    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;
    void OnPickBlackPoint(int editTarget, DWORD colour) override;
    void OnPickWhitePoint(int editTarget, DWORD colour) override;
    void OnAddCurvePoint(DWORD value) override;

    CSplineWnd* GetEditor() const { return m_editor; }
    const CAdjustmentPickerButtons& GetPickerButtons() const { return m_pickerButtons; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnChannelChanged();
    void OnKnotEdited();
    void OnAuto();
    void OnReset();
    LRESULT OnSliderNotify(WPARAM, LPARAM lParam);
    // The editor takes the current channel's curve.
    void LoadEditor();
    // After every change of the editor: the knot edits follow its selection and the
    // parameters take its curve.
    void Sync();

    CCurvesParams m_params;
    CCurvesDialogModel m_model{m_params};
    int m_input = 0;
    int m_output = 0;
    CSplineWnd* m_editor = nullptr;
    CLevelsSlider* m_inputSlider = nullptr;
    CAdjustmentPickerButtons m_pickerButtons;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
