#pragma once
// The adjustment dialogs whose controls are slider-and-edit pairs only.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/family/PairsAdjustmentDlg.h"

class ColourizeDlg : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(ColourizeDlg)
public:
    static constexpr UINT IDD = 1466;
    ColourizeDlg();
    CFilterParams* GetParams() override { return &m_params; }

private:
    ColourizeParams m_params;
};

class VibranceDlg : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(VibranceDlg)
public:
    static constexpr UINT IDD = 1468;
    VibranceDlg();
    CFilterParams* GetParams() override { return &m_params; }

private:
    VibranceParams m_params;
};

// Brightness/Contrast: the two pairs and the "Legacy" box (FamilyPairs::kBrightnessContrastLegacy).
class CBrightnessAndContrastDialog : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CBrightnessAndContrastDialog)
public:
    static constexpr UINT IDD = 299;
    CBrightnessAndContrastDialog();
    CFilterParams* GetParams() override { return &m_params; }

protected:
    BOOL OnInitDialog() override;
    void LoadExtras() override;

private:
    void OnLegacy();

    CBrightnessContrastParams m_params;
    DECLARE_MESSAGE_MAP()
};

class CPosterizeDialog : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CPosterizeDialog)
public:
    static constexpr UINT IDD = 551;
    CPosterizeDialog();
    CFilterParams* GetParams() override { return &m_params; }

private:
    CPosterizeParams m_params;
};

class CThresholdDialog : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CThresholdDialog)
public:
    static constexpr UINT IDD = 1207;
    CThresholdDialog();
    CFilterParams* GetParams() override { return &m_params; }

private:
    CThresholdParams m_params;
};

// Black and White Film: the seven colours' pairs, then Tint with its hue and saturation.
class CBlackAndWhiteFilmDlg : public CPairsAdjustmentDlg {
    DECLARE_DYNCREATE(CBlackAndWhiteFilmDlg)
public:
    static constexpr UINT IDD = 1210;
    static constexpr UINT IDC_TINT = 1177;
    CBlackAndWhiteFilmDlg();
    CFilterParams* GetParams() override { return &m_params; }

protected:
    BOOL OnInitDialog() override;
    void LoadExtras() override;

private:
    void OnTint();

    CBlackAndWhiteFilmParams m_params;
    DECLARE_MESSAGE_MAP()
};

// Installs the templates and names the dialogs in the filter factory.
void RegisterPairsDialogs();
