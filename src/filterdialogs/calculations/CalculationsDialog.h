#pragma once
// CCalculationsDialog: one channel of a source (a layer, or the merged image, of an open
// document of the target's pixel size) blended onto a channel of the current layer with a
// blend mode and an opacity, optionally inverted. Preserve Transparency applies to the RGB
// target only.
#include "platform/raster/filters/OwnParams.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"

#include <vector>

class CComboBox;

class CCalculationsDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CCalculationsDialog)
public:
    static constexpr UINT IDD = 655;
    static constexpr UINT IDC_SOURCE = 1750, IDC_LAYER = 1364, IDC_SOURCE_CHANNEL = 1744, IDC_INVERT = 1177;
    static constexpr UINT IDC_TARGET_GROUP = 1831, IDC_TARGET_CHANNEL = 1745, IDC_MODE = 1003;
    static constexpr UINT IDC_OPACITY = 4197, IDC_OPACITY_SPIN = 1803, IDC_PRESERVE = 1825;

    CCalculationsDialog();
    static void InstallTemplates();
    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CComboBox* Combo(UINT id);
    void FillLayers();
    void FillChannels(UINT id, bool source, const CLayer* layer);
    void OnSourceChanged();
    void OnLayerChanged();
    void OnModeChanged();
    // Channels, checks and opacity read back; Preserve Transparency follows the target channel.
    void OnUpdate();

    CCalculationsFilterParams m_params;
    CEditUnit m_opacity;
    std::vector<CTavrinDoc*> m_sources;
    std::vector<CLayer*> m_layers;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};

void RegisterCalculationsDialog();
