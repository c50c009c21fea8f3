#pragma once
// CAdjustHSVDialog: the Hue/Saturation/Lightness dialog. Seven swatches choose the whole
// picture (master) or one of six hue ranges; three slider pairs set the chosen range's hue
// shift, saturation and lightness; a range bar moves its four hue bounds and the hue picker
// centres it on a colour picked in the document. Two spectrum bars show the hues before and
// after the adjustment. The chosen range is dialog state (master at every opening).
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/hue/HueRanges.h"

#include <array>
#include <memory>
#include <vector>

class CHueRangeBar;
class CHueSpectrumBar;
class CSliderEdit;

class CAdjustHSVDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CAdjustHSVDialog)
public:
    static constexpr UINT IDD = 300;
    static constexpr UINT IDC_HUE_EDIT = 1017, IDC_HUE_SLIDER = 1044;
    static constexpr UINT IDC_SATURATION_EDIT = 1021, IDC_SATURATION_SLIDER = 1049;
    static constexpr UINT IDC_LIGHTNESS_EDIT = 1353, IDC_LIGHTNESS_SLIDER = 1053;
    static constexpr UINT IDC_UPPER_BAR = 1349, IDC_LOWER_BAR = 1350, IDC_RANGE_BAR = 1073;
    static constexpr UINT IDC_FIRST_SWATCH = 2255;
    static constexpr UINT IDC_PICKER = 2254;
    static constexpr UINT IDC_RANGE_LABEL = 1650, IDC_RANGE_TEXT = 1649;
    // The tool that picks a hue from the document for this dialog.
    static constexpr int kHuePickerTool = 12775;

    CAdjustHSVDialog();
    ~CAdjustHSVDialog() override;

    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;
    void OnPickHue(DWORD colour) override;

    int GetRange() const { return m_range; }
    void SelectRange(int range);
    DWORD GetSwatchColour(int range) const { return m_swatchColours.at(size_t(range)); }
    const std::vector<Kernel::CGradientStop>& GetHueTrack() const { return m_hueTrack; }
    const std::array<DWORD, 2>& GetSaturationTrack() const { return m_saturationTrack; }
    CHueSpectrumBar* GetLowerBar() const { return m_lowerBar; }
    CHueRangeBar* GetRangeBar() const { return m_rangeBar; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    enum Pair { kHuePair, kSaturationPair, kLightnessPair };

    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnRangeNotify(WPARAM, LPARAM);
    void OnPicker();
    void OnReset();
    // A value typed into a pair's edit.
    void OnTyped(Pair pair);
    void StoreFromPairs();
    void UpdateTracks();
    void UpdateBars();
    void UpdateSwatches();
    void ShowRangeText();
    void Show();

    CHSLParams m_params;
    std::array<std::unique_ptr<CSliderEdit>, 3> m_pairs;
    int m_range = 0;
    std::array<DWORD, CHSLParams::kRanges> m_swatchColours{};
    std::vector<Kernel::CGradientStop> m_hueTrack;
    std::array<DWORD, 2> m_saturationTrack{};
    CHueSpectrumBar* m_upperBar = nullptr;
    CHueSpectrumBar* m_lowerBar = nullptr;
    CHueRangeBar* m_rangeBar = nullptr;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
