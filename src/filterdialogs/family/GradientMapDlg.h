#pragma once
// CGradientMapDialog: the Gradient Map dialog: the gradient the tones map onto, shown in a
// gradient swatch that opens the gradient dialog, and whether it runs reversed. Restore
// defaults returns to the gradient and flag the dialog opened with.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/family/PairsAdjustmentDlg.h"

class CGradientRect;

class CGradientMapDialog : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CGradientMapDialog)
public:
    static constexpr UINT IDD = 653;
    static constexpr UINT IDC_GRADIENT = 1654;
    static constexpr UINT IDC_REVERSE = 4227;

    CGradientMapDialog();
    static void InstallTemplates();
    CFilterParams* GetParams() override { return &m_params; }
    CGradientRect* GetSwatch() const { return m_swatch; }

protected:
    BOOL OnInitDialog() override;
    void LoadExtras() override;

private:
    void OnGradientEdited();
    void OnReverse();

    CGradientMapParams m_params;
    CGradientRect* m_swatch = nullptr;
    DECLARE_MESSAGE_MAP()
};
