#pragma once
// CDepthOfFieldDlg: the Depth of Field panel. The focus type decides which tool works on the
// canvas: the depth-of-field tool for the types with a shape (its button shows pressed while
// it is current), the zoom tool for Layer Mask and Uniform. The panel binds the tool to the
// focus shape it keeps beside its parameters and takes the shape into the parameters whenever
// the tool asks for a preview; it unbinds the tool when it goes. Five slider pairs and four
// aperture edits set the blur; the aperture drawing follows the blades as they are typed.
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/panels/FilterDialog.h"
#include "src/filters/tools/FilterToolPanel.h"
#include "src/filters/tools/FocusGeometry.h"

#include <array>
#include <memory>

class ApertureCtrl;
class CDepthOfFieldMt;
class CDepthOfFieldParams;
class QTimer;

class CDepthOfFieldDlg : public CFilterDialog {
    DECLARE_DYNCREATE(CDepthOfFieldDlg)
public:
    static constexpr UINT IDD = 1125;
    static constexpr UINT IDC_TYPE = 2048;
    static constexpr UINT IDC_DISTANCE_LABEL = 2284;
    static constexpr UINT IDC_DISTANCE_SLIDER = 1599;
    static constexpr UINT IDC_DISTANCE = 1601;
    static constexpr UINT IDC_RADIUS = 2047;
    static constexpr UINT IDC_BLADES = 2050;
    static constexpr UINT IDC_CURVATURE = 2052;
    static constexpr UINT IDC_ANGLE = 2054;
    static constexpr UINT IDC_BRIGHTNESS = 2266;
    static constexpr UINT IDC_THRESHOLD = 2058;
    static constexpr UINT IDC_SATURATION = 2086;
    static constexpr UINT IDC_CLARITY = 2060;
    static constexpr UINT IDC_APERTURE = 2267;
    static constexpr UINT IDC_TOOL = 12932;
    static constexpr UINT kSectionId = 61257;
    // The slider pairs, in the order GetPair takes.
    enum Pair { Distance, Brightness, Threshold, Saturation, Clarity, kPairCount };

    CDepthOfFieldDlg();
    ~CDepthOfFieldDlg() override;
    static void InstallTemplate();

    void SetParams(const CFilterParams& params) override;
    CFilterParams* GetParams() const override;
    UINT GetPositionSectionId() const override { return kSectionId; }
    bool RestoresPreviewPane() const override { return false; }

    CSliderEdit& GetPair(Pair pair) { return *m_pairs[pair]; }
    ApertureCtrl* GetAperture() const { return m_aperture; }
    FlexiDlgButton& GetToolButton() { return m_toolButton; }
    // The shape the tool edits, in fractions of the picture.
    const CFocusShape& GetShape() const { return m_shape; }
    // Shows the tool button pressed while the depth-of-field tool is current.
    void UpdateToolButton();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // The tool's side of the panel: a preview takes the shape into the parameters first.
    class ToolLink : public IFilterToolPanel {
    public:
        explicit ToolLink(CDepthOfFieldDlg& panel) : m_panel(panel) {}
        void RequestPreview() override;

    private:
        CDepthOfFieldDlg& m_panel;
    };

    // The registered depth tool, looked up at each use (the tool may go before the panel).
    CDepthOfFieldMt* Tool() const;
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnPairEdited(Pair pair);
    void OnApertureEdited(UINT id);
    void OnTypeChanged();
    void OnToolCommand();
    void RefreshAperture();
    void LoadMembers();
    void ShapeFromParams();
    void ShapeToParams();
    void SelectTypeInList();
    void Show();
    // The controls' values into the members; false when an aperture value is out of range.
    bool ReadControls();

    std::unique_ptr<CDepthOfFieldParams> m_params;
    std::array<std::unique_ptr<CSliderEdit>, kPairCount> m_pairs;
    std::array<CEditUnit, 4> m_apertureEdits;
    int m_radius = 0, m_blades = 3, m_curvature = 0, m_angle = 0;
    ApertureCtrl* m_aperture = nullptr;
    FlexiDlgButton m_toolButton;
    QTimer* m_buttonTimer = nullptr;
    CFocusShape m_shape;
    ToolLink m_link{*this};
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
