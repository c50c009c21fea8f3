#pragma once
// CAdjustHSVDialog: the Hue/Saturation/Lightness dialog: the hue-range editor's controls over
// the dialog's parameters, with the common adjustment buttons. Choosing the master range
// selects the Pan tool (the hue picker works on a colour range only); the chosen range is
// dialog state (master at every opening).
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/hue/HueRangeEditor.h"

#include <memory>

class CAdjustHSVDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CAdjustHSVDialog)
public:
    static constexpr UINT IDD = 300;
    using E = CHueRangeEditor;
    static constexpr UINT IDC_HUE_EDIT = E::IDC_HUE_EDIT, IDC_LIGHTNESS_EDIT = E::IDC_LIGHTNESS_EDIT;
    static constexpr UINT IDC_FIRST_SWATCH = E::IDC_FIRST_SWATCH, IDC_PICKER = E::IDC_PICKER;
    static constexpr UINT IDC_RANGE_TEXT = E::IDC_RANGE_TEXT;

    CAdjustHSVDialog();
    ~CAdjustHSVDialog() override;

    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;
    void OnPickHue(DWORD colour) override { m_editor->OnPickHue(colour); }

    CHueRangeEditor& GetEditor() const { return *m_editor; }
    int GetRange() const { return m_editor->GetRange(); }
    void SelectRange(int range);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnRangeNotify(WPARAM, LPARAM);
    void OnReset();

    CHSLParams m_params;
    std::unique_ptr<CHueRangeEditor> m_editor;
    DECLARE_MESSAGE_MAP()
};
