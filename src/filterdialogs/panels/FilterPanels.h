#pragma once
// The filter panels that the common filter dialog hosts, one class per filter kind, each
// created by run-time class from the filter factory's dialog class.
#include "src/filterdialogs/panels/TablePanel.h"

#define DECLARE_FILTER_PANEL(cls)                                                                                      \
    class cls : public CTablePanel {                                                                                   \
        DECLARE_DYNCREATE(cls)                                                                                         \
    public:                                                                                                            \
        cls();                                                                                                         \
    };

// Add Noise to Kaleidoscope.
DECLARE_FILTER_PANEL(CAddNoiseFilterDialog)
DECLARE_FILTER_PANEL(CAverageBlurFilterDlg)
DECLARE_FILTER_PANEL(ChromaticAberrationDlg)
DECLARE_FILTER_PANEL(ClarityDlg)
DECLARE_FILTER_PANEL(CComicBookFilterDlg)
DECLARE_FILTER_PANEL(CCylinderDialog)
DECLARE_FILTER_PANEL(CDeInterlaceFilterDlg)
DECLARE_FILTER_PANEL(DenoiseDlg)
DECLARE_FILTER_PANEL(CDiffuseGlowDialog)
DECLARE_FILTER_PANEL(CDisplaceFilterDlg)
DECLARE_FILTER_PANEL(CDustAndScratchRemoverDlg)
DECLARE_FILTER_PANEL(CEmbossFilterDialog)
DECLARE_FILTER_PANEL(CFillFlashFilterDlg)
DECLARE_FILTER_PANEL(CFilmGrainFilterDlg)
DECLARE_FILTER_PANEL(CFragmentDlg)
DECLARE_FILTER_PANEL(CGaussianBlurDialog)
DECLARE_FILTER_PANEL(CGlassFilterDialog)
DECLARE_FILTER_PANEL(CGlowingEdgesDlg)
DECLARE_FILTER_PANEL(CHalftoneFilterDlg)
DECLARE_FILTER_PANEL(CHighPassFilterDlg)

// Every percentage change also un-mutes the parameters.
class CGreyscaleDlg : public CTablePanel {
    DECLARE_DYNCREATE(CGreyscaleDlg)
public:
    CGreyscaleDlg();

protected:
    void OnParamsStored() override;
};

// A typed image count is made even; a typed system angle keeps its whole degrees.
class CKaleidoscopeFilterDlg : public CTablePanel {
    DECLARE_DYNCREATE(CKaleidoscopeFilterDlg)
public:
    CKaleidoscopeFilterDlg();

protected:
    double AdjustTyped(size_t pair, double value) override;
};

// Lens Distortion to Zoom Blur.
DECLARE_FILTER_PANEL(CLensDistortionDlg)
DECLARE_FILTER_PANEL(CLensFlaresDialog)
DECLARE_FILTER_PANEL(CLensVignetteDlg)
DECLARE_FILTER_PANEL(CMaximumFilterDlg)
DECLARE_FILTER_PANEL(CMedianFilterDlg)
DECLARE_FILTER_PANEL(CMinimumFilterDlg)
DECLARE_FILTER_PANEL(CMosaicFilterDlg)
DECLARE_FILTER_PANEL(CMotionBlurDlg)
DECLARE_FILTER_PANEL(CNoiseReductionFilterDlg)
DECLARE_FILTER_PANEL(CPageCurlDlg)
DECLARE_FILTER_PANEL(CPaperCutoutsDlg)
DECLARE_FILTER_PANEL(CPinchPunchDialog)
DECLARE_FILTER_PANEL(CPlasmaFilterDlg)
DECLARE_FILTER_PANEL(CPolarCoordinatesFilterDlg)
DECLARE_FILTER_PANEL(CRadialBlurDlg)
DECLARE_FILTER_PANEL(CRippleDialog)
DECLARE_FILTER_PANEL(CSmartBlurDialog)
DECLARE_FILTER_PANEL(CSolarizeFilterDlg)
DECLARE_FILTER_PANEL(CSphereDialog)
DECLARE_FILTER_PANEL(CStainedGlassFilterDlg)
DECLARE_FILTER_PANEL(CTextureFilterDlg)
DECLARE_FILTER_PANEL(CTileMakerFilterDlg)
DECLARE_FILTER_PANEL(CTilesFilterDlg)
DECLARE_FILTER_PANEL(CTraceContourDlg)
DECLARE_FILTER_PANEL(CTwirlDialog)
DECLARE_FILTER_PANEL(CUnsharpMaskDialog)
DECLARE_FILTER_PANEL(CVignetteFilterDlg)
DECLARE_FILTER_PANEL(CWaveDialog)
DECLARE_FILTER_PANEL(CZoomBlurDlg)

// Any change of the offsets clears the parameters' further flag.
class COffsetFilterDlg : public CTablePanel {
    DECLARE_DYNCREATE(COffsetFilterDlg)
public:
    COffsetFilterDlg();

protected:
    void OnParamsStored() override;
};

#undef DECLARE_FILTER_PANEL

// One row per panel: its class, its layout and the filter type it edits.
struct FilterPanelEntry {
    const CRuntimeClass* panelClass;
    const PanelLayout* layout;
    int filterType;
};
std::span<const FilterPanelEntry> FilterPanelEntries();

// Installs the templates and names each panel's class as its filter type's dialog.
void RegisterFilterPanels();
