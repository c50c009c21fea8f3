#pragma once
// CPaintToSelectOptionsDlg: how the paint-to-select overlay looks: whether its colour marks the
// selected or the unselected areas, its opacity (0 to 100 %) and its colour, picked in the
// colour well. The caller fills the three values, runs the dialog and reads them after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

class CColourRect;

class CPaintToSelectOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 777;
    static constexpr UINT IDC_SELECTED_AREAS = 1798;
    static constexpr UINT IDC_UNSELECTED_AREAS = 1797;
    static constexpr UINT IDC_OPACITY = 4197;
    static constexpr UINT IDC_COLOUR = 1653;

    CPaintToSelectOptionsDlg();
    static void InstallTemplate();

    CColourRect* GetWell() const { return m_well; }

    // 0 the colour marks the selected areas, 1 the unselected ones.
    int m_mode = 0;
    int m_opacity = 50;
    COLORREF m_colour = 255;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnColourChanged();
    DECLARE_MESSAGE_MAP()

    CColourRect* m_well = nullptr;
    CEditUnit m_opacityEdit;
};

// Installs the template and makes Select > Paint to Select Options and the modify-selection
// dialogs' Options button open the dialog.
void RegisterPaintToSelectOptionsDialog();
