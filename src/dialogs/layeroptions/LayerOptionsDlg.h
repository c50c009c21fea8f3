#pragma once
// CLayerOptionsDlg: the Layer Properties dialog: name, blend mode, opacity and the blend
// ranges of each channel (this layer's and the underlying layers'). Editing an existing layer's
// properties it may preview: 500 ms after a change it shows its values on the active layer,
// and it gives the layer its own values back when it closes, so the command makes the change.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/layeroptions/LayerOptionsModel.h"

#include <string>

class CBlendModeCb;
class CBlendRangeSlider;
class OUIHistogramScaleBar;

class CLayerOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 253;
    static constexpr UINT IDC_NAME = 1016;
    static constexpr UINT IDC_BLEND_MODE = 4233;
    static constexpr UINT IDC_OPACITY = 4197;
    static constexpr UINT IDC_OPACITY_SPIN = 4083;
    static constexpr UINT IDC_CHANNEL = 1363;
    static constexpr UINT IDC_THIS_LAYER = 1794;
    static constexpr UINT IDC_UNDERLYING = 1757;
    static constexpr UINT IDC_THIS_BAR = 1758;
    static constexpr UINT IDC_UNDERLYING_BAR = 1759;
    static constexpr UINT IDC_THIS_TEXT = 1795;
    static constexpr UINT IDC_UNDERLYING_TEXT = 1796;
    static constexpr UINT IDC_PREVIEW = 1453;
    static constexpr UINT_PTR kPreviewTimer = 1; // a window timer id is never 0
    static constexpr UINT kPreviewDelayMs = 500;

    // Kind: 0 an existing layer, 1 a new layer, 2 a new group.
    CLayerOptionsDlg(CTavrinDoc* document, int kind, bool previewAllowed, QWidget* parent = nullptr);
    ~CLayerOptionsDlg() override;
    static void InstallTemplate();

    std::string m_name;
    int m_blendMode = 0;
    int m_opacity = 100;
    CBlendRanges m_blendRanges;

    // The preview step, as the timer runs it.
    void OnPreviewTimer();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnChannelChanged();
    void OnBlendModeChanged();
    void OnOpacityChanged();
    void OnPreviewClicked();
    void OnTimer(UINT_PTR id);
    LRESULT OnNotifyMessage(WPARAM, LPARAM lParam);
    void ShowRanges();
    void RestartPreviewTimer();
    bool IsPreviewTicked() const;
    DECLARE_MESSAGE_MAP()

    CTavrinDoc* m_document;
    int m_kind;
    bool m_previewAllowed;
    int m_channel = 0;
    CLayerOptionsPreview m_preview;
    CEditUnit m_opacityEdit;
    CBlendModeCb* m_blendModes = nullptr;
    CBlendRangeSlider* m_sliders[2] = {};
    OUIHistogramScaleBar* m_bars[2] = {};
};

// Makes the layer commands open this dialog for their options.
void RegisterLayerOptionsDialog();
