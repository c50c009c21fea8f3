#pragma once
// CFTCurvesDlg: the Curves parameter page: the shown channel's curve in a curve editor, the
// end-point slider under it, the selected knot's input and output, and Auto. The rules are
// CCurvesDialogModel's; every change of a curve, and choosing a channel, commits.
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/curves/CurveControls.h"
#include "src/filterdialogs/curves/CurvesDialogModel.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"

class CLevelsSlider;
class CSplineWnd;

class CFTCurvesDlg : public CFTFilterDlg {
public:
    static constexpr UINT IDD = 1438;
    static constexpr UINT IDC_CHANNEL = 1363;
    static constexpr UINT IDC_EDITOR = 1239;
    static constexpr UINT IDC_INPUT = CurveControls::IDC_INPUT;
    static constexpr UINT IDC_OUTPUT = CurveControls::IDC_OUTPUT;
    static constexpr UINT IDC_END_SLIDER = 1756;
    static constexpr UINT IDC_AUTO = 2259;

    CFTCurvesDlg();
    ~CFTCurvesDlg() override;
    static void InstallTemplates();

    // Ignored while the page commits its own curve.
    void SetParams(const CFilterParams* params) override;
    CSplineWnd* GetEditor() const { return m_editor; }
    CLevelsSlider* GetEndSlider() const { return m_endSlider; }
    const CAdjustmentPickerButtons& GetPickerButtons() const { return m_pickerButtons; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowParams() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnChannelChanged();
    void OnKnotEdited();
    void OnEditorChanged() { CurveChanged(true); }
    void OnAuto();
    LRESULT OnSliderNotify(WPARAM, LPARAM lParam);
    // The editor and the end handles take the shown channel's curve.
    void LoadEditor();
    // After a change of the editor's curve: the knot edits follow its selection, the
    // parameters take the curve and, when asked, the layer takes the parameters.
    void CurveChanged(bool commit);
    // The curves picker edits the shown channel's curve of the active layer.
    void ShareChannelWithPicker() const;

    CCurvesDialogModel m_model;
    int m_input = 0;
    int m_output = 0;
    bool m_busy = false;
    CSplineWnd* m_editor = nullptr;
    CLevelsSlider* m_endSlider = nullptr;
    CAdjustmentPickerButtons m_pickerButtons;
    DECLARE_MESSAGE_MAP()
};
