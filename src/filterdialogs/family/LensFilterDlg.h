#pragma once
// CLensFilterDlg: the Lens Filter dialog: a preset filter colour or a custom one, the density
// and whether lightness is kept. It opens on the preset of the parameters' colour, else on
// Custom showing that colour.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/family/PairsAdjustmentDlg.h"

class CColourRect;

class CLensFilterDlg : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CLensFilterDlg)
public:
    static constexpr UINT IDD = 1147;
    static constexpr UINT IDC_PRESET = 2069;
    static constexpr UINT IDC_CUSTOM = 4141;
    static constexpr UINT IDC_PRESET_LIST = 2071;
    static constexpr UINT IDC_WELL = 1653;
    static constexpr UINT IDC_PRESERVE = 1177;

    CLensFilterDlg();
    static void InstallTemplates();
    CFilterParams* GetParams() override { return &m_params; }

protected:
    BOOL OnInitDialog() override;
    void LoadExtras() override;

private:
    void OnPresetChosen();
    void OnCustomChosen();
    void OnPreserve();
    void ShowChoice(bool preset);

    CLensFilterParams m_params;
    CColourRect* m_well = nullptr;
    DECLARE_MESSAGE_MAP()
};
