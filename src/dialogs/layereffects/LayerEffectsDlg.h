#pragma once
// CLayerEffectsDlg: the Layer Effects dialog over CLayerEffectsDialogModel. The list shows the
// pages; the selected page's controls are rows of a label and an edit, beside them on the
// two-dimensional pages the colour well and the blend-mode list (and on the stroke page the
// gradient and pattern swatches); "Enabled" switches the page's effect; the preview waits on
// timer 0 as the model asks.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include <QElapsedTimer>

class CBlendModeCb;
class CColourRect;
class CGradientRect;
class CPatternRect;

class CLayerEffectsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 580;
    static constexpr UINT IDC_LIST = 1413;
    static constexpr UINT IDC_PAGE = 1414;
    static constexpr UINT IDC_ENABLED = 1415;
    static constexpr UINT IDC_AUTOMATIC = 1066;
    static constexpr UINT IDC_MANUAL = 1219;
    static constexpr UINT IDC_COLOUR = 1035;
    static constexpr UINT IDC_BLEND_MODE = 4233;
    static constexpr UINT IDC_GRADIENT = 1036;
    static constexpr UINT IDC_PATTERN = 1037;
    static constexpr UINT IDC_COLOUR_LABEL = 5300;
    static constexpr UINT IDC_BLEND_MODE_LABEL = 5301;
    static constexpr UINT IDC_FIRST_LABEL = 5100;
    static constexpr UINT IDC_FIRST_EDIT = 5200;
    static constexpr int kRows = 9;

    CLayerEffectsDlg(CTavrinDoc& document, bool automatic);
    static void InstallTemplate();

    CLayerEffectsDialogModel& GetModel() { return m_model; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSelChange();
    void OnEnabled();
    void OnAutomatic();
    void OnManual();
    void OnTimer(UINT_PTR id);
    void OnBlendMode();
    // The colour well, the gradient or the pattern swatch changed.
    void OnSwatch(UINT id);
    void ShowPage();
    void Refresh();
    long long Now() const { return m_clock.elapsed(); }
    DECLARE_MESSAGE_MAP()

    static constexpr UINT_PTR kPreviewTimer = 1; // a window timer id is never 0

    CLayerEffectsDialogModel m_model;
    CColourRect* m_colour = nullptr;
    CBlendModeCb* m_blendMode = nullptr;
    CGradientRect* m_gradient = nullptr;
    CPatternRect* m_pattern = nullptr;
    QElapsedTimer m_clock;
    bool m_filling = false;
};

// Installs the dialog's template and the Layers > Effects hook.
void RegisterLayerEffectsDialog();
