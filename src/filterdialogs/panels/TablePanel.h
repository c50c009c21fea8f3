#pragma once
// CTablePanel: a filter panel built from a PanelLayout: slider-and-edit pairs, radio groups,
// lists, check boxes, an angle control, a colour well and a pattern swatch, each bound to one
// field of the parameters. The
// concrete panels (FilterPanels.h) name their layout and add the few rules of their own through
// the hooks below.
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/filterdialogs/panels/FilterDialog.h"
#include "src/filterdialogs/panels/PanelLayout.h"
#include "src/filters/tools/FilterToolPanel.h"

#include <memory>
#include <string>
#include <vector>

class CColourRect;
class COriginMt;
class CPatternRect;
class OUIDirectionCtrl;
class CRuntimeClass;
class CSliderEdit;
class OUIPopupAngleCtrl;
class QTimer;

class CTablePanel : public CFilterDialog {
    DECLARE_DYNAMIC(CTablePanel)
public:
    // The angle control and the placeholder it takes the place of.
    static constexpr UINT kAngleEdit = 2105;
    static constexpr UINT kAngleControl = 1348;
    static constexpr UINT kAnglePlaceholder = 1037;
    // The colour well, and the direction control and its placeholder.
    static constexpr UINT kColourWell = 1653;
    static constexpr UINT kDirectionControl = 111;
    static constexpr UINT kDirectionPlaceholder = 2104;
    static constexpr UINT kPatternSwatch = 1659;

    CTablePanel(const PanelLayout& layout, const CRuntimeClass* paramsClass);
    ~CTablePanel() override;

    // Installs the panel's template under its id.
    static void InstallTemplate(const PanelLayout& layout);

    void SetParams(const CFilterParams& params) override;
    CFilterParams* GetParams() const override { return m_params.get(); }
    UINT GetPositionSectionId() const override { return m_layout.sectionId; }
    bool RestoresPreviewPane() const override { return m_layout.restoresPane; }

    const PanelLayout& GetSpec() const { return m_layout; }
    CSliderEdit& GetPair(size_t index) { return *m_pairs.at(index); }
    OUIPopupAngleCtrl* GetAngleControl() const { return m_angleControl; }
    // The origin tool the panel binds (null without one, or when none is registered; looked up
    // at each use, as the tool may go before the panel) and the button that selects it,
    // pressed while it is current.
    COriginMt* GetOriginTool() const;
    FlexiDlgButton& GetOriginButton() { return m_originButton; }
    void UpdateOriginButton();
    CColourRect* GetColourWell() const { return m_colourWell; }
    OUIDirectionCtrl* GetDirectionControl() const { return m_directionControl; }
    CPatternRect* GetPatternSwatch() const { return m_patternSwatch; }

    // The value a pair shows for a stored value, and the value it stores for a shown one.
    static double Shown(const PanelPair& pair, double stored);
    static double Stored(const PanelPair& pair, double shown);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    // A typed value of a pair before it is stored (already clamped to the pair's range).
    virtual double AdjustTyped(size_t, double value) { return value; }
    // Called after any change was written into the parameters.
    virtual void OnParamsStored() {}

private:
    // The origin tool's side of the panel.
    class OriginLink : public IFilterToolPanel {
    public:
        explicit OriginLink(CTablePanel& panel) : m_panel(panel) {}
        void RequestPreview() override { m_panel.RequestPreview(); }

    private:
        CTablePanel& m_panel;
    };

    void BindOriginTool();
    void SelectOriginTool();
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnAngleReported(WPARAM, LPARAM);
    void OnPairEdited(size_t index);
    void OnAngleEdited();
    void OnChoice(size_t index);
    void LoadControls();
    void LoadPair(size_t index);
    void StorePair(size_t index, double shown);
    bool PairDiffers(size_t index, double shown) const;
    void EnableDependants();
    // Runs UpdateData(false) without taking the controls' own change notices.
    void Show();
    void Ask(PanelPreview preview);

    const PanelLayout& m_layout;
    const CRuntimeClass* m_paramsClass;
    std::unique_ptr<CFilterParams> m_params;
    std::vector<std::unique_ptr<CSliderEdit>> m_pairs;
    std::vector<int> m_choices; // radio index, list index or check state per choice
    std::string m_angleText;
    OUIPopupAngleCtrl* m_angleControl = nullptr;
    CColourRect* m_colourWell = nullptr;
    OUIDirectionCtrl* m_directionControl = nullptr;
    CPatternRect* m_patternSwatch = nullptr;
    bool m_loading = false;
    bool m_initialised = false;
    FlexiDlgButton m_originButton;
    QTimer* m_originTimer = nullptr;
    OriginLink m_originLink{*this};
    DECLARE_MESSAGE_MAP()
};
