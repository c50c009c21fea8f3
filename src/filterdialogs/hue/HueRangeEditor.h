#pragma once
// CHueRangeEditor: the controls that edit Hue/Saturation/Lightness parameters, shared by the
// modal dialog and the Adjustments tab's page. Seven swatches choose the whole picture
// (master) or one of six hue ranges; three slider pairs set the chosen range's hue shift,
// saturation and lightness; a range bar moves its four hue bounds and a picked colour centres
// the range on its hue. Two spectrum bars show the hues before and after the adjustment. The
// chosen range is the editor's, not a parameter. Every change of the parameters is reported.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/filterdialogs/hue/HueRanges.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CDataExchange;
class CDialog;
class CHueRangeBar;
class CHueColourBar;
class CSliderEdit;
class ColourSwatch;

class CHueRangeEditor {
public:
    static constexpr UINT IDC_HUE_EDIT = 1017, IDC_HUE_SLIDER = 1044;
    static constexpr UINT IDC_SATURATION_EDIT = 1021, IDC_SATURATION_SLIDER = 1049;
    static constexpr UINT IDC_LIGHTNESS_EDIT = 1353, IDC_LIGHTNESS_SLIDER = 1053;
    static constexpr UINT IDC_UPPER_BAR = 1349, IDC_LOWER_BAR = 1350, IDC_RANGE_BAR = 1073;
    static constexpr UINT IDC_FIRST_SWATCH = 2255;
    static constexpr UINT IDC_PICKER = 2254;
    static constexpr UINT IDC_RANGE_LABEL = 1650, IDC_RANGE_TEXT = 1649;
    // The tool that picks a hue from the document.

    // The host dialog's controls show the parameters; changed is told of every change.
    CHueRangeEditor(CDialog& host, CHSLParams& params, std::function<void()> changed);
    ~CHueRangeEditor();

    // The template items, laid out in the box from (left, top) to the right edge; answers the
    // bottom.
    static int AppendTemplateItems(std::vector<DlgItemTemplate>& items, int left, int top, int right);
    // The swatch's range for a click of it; -1 for any other notification.
    static int ClickedRange(UINT id, UINT code);

    // Before the host's first exchange: the pairs' ranges.
    void PrepareControls();
    // After it: the bars over their placeholders, then the master range.
    void CreateControls();
    void DoDataExchange(CDataExchange* pDX);
    // A swatch click, the picker button (selects the hue picker on a colour range) or a typed
    // value; false for other notifications.
    bool OnCommand(UINT id, UINT code);
    void OnHScroll();
    // A range bar's notice; false for another.
    bool OnNotify(LPARAM lParam);
    void OnPickHue(DWORD colour);
    // Shows the range's values, bounds and tracks; commits nothing.
    void SelectRange(int range);
    // The parameters were replaced: the controls show them for the current range.
    void Reload() { SelectRange(m_range); }

    int GetRange() const { return m_range; }
    // The range's swatch; null before CreateControls.
    ColourSwatch* GetSwatch(int range) const { return m_swatches.at(size_t(range)); }
    // The tracks of the hue and saturation sliders.
    const Kernel::CGradientSolid& GetHueRamp() const;
    const Kernel::CGradientSolid& GetSaturationRamp() const;
    CHueColourBar* GetLowerBar() const { return m_lowerBar; }
    CHueRangeBar* GetRangeBar() const { return m_rangeBar; }

private:
    enum Pair { kHuePair, kSaturationPair, kLightnessPair };

    void OnTyped(Pair pair);
    void StoreFromPairs();
    void UpdateRamps();
    void UpdateBars();
    void UpdateSwatches();
    void ShowRangeText();
    void Show();

    CDialog& m_host;
    CHSLParams& m_params;
    std::function<void()> m_changed;
    std::array<std::unique_ptr<CSliderEdit>, 3> m_pairs;
    int m_range = 0;
    std::array<ColourSwatch*, CHSLParams::kRanges> m_swatches{};
    CHueColourBar* m_upperBar = nullptr;
    CHueColourBar* m_lowerBar = nullptr;
    CHueRangeBar* m_rangeBar = nullptr;
    bool m_loading = false;
};
