#pragma once
// CReplaceColourDialog: the Replace Colour adjustment dialog. Its own preview view shows the
// image or the weight of the colour match; three buttons pick, add or subtract colours with
// the picker in that view and on the canvas (the canvas picker becomes the current tool);
// hue, saturation, brightness and tolerance are slider pairs. Each change reaches the
// document through the base's live preview.
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filters/tools/CanvasColourPickerMt.h"
#include "src/filters/tools/ColourPickerTool.h"

#include <array>
#include <memory>

class CReplaceColourView;
class OUIHSVBarWnd;
class QTimer;

class CReplaceColourDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CReplaceColourDialog)
public:
    static constexpr UINT IDD = 306;
    static constexpr UINT IDC_VIEW_PLACE = 1815;
    static constexpr UINT IDC_VIEW = 512;
    static constexpr UINT IDC_PICK = 1114, IDC_ADD = 1112, IDC_SUBTRACT = 1862;
    static constexpr UINT IDC_SHOW_SELECTION = 1351;
    static constexpr UINT IDC_HUE = 1017, IDC_SATURATION = 1021, IDC_LIGHTNESS = 1353, IDC_TOLERANCE = 2100;
    // The colour bars before and after the shift, and their places.
    static constexpr UINT IDC_BEFORE = 1349, IDC_AFTER = 1350, IDC_BEFORE_PLACE = 1133, IDC_AFTER_PLACE = 1118;
    static constexpr UINT kSectionId = 16589;
    enum Pair { Hue, Saturation, Lightness, Tolerance, kPairCount };

    CReplaceColourDialog();
    ~CReplaceColourDialog() override;
    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override { return kSectionId; }

    void OnPickColour(DWORD colour) override;
    void OnAddColour(DWORD colour) override;
    void OnSubtractColour(DWORD colour) override;
    void RefreshPreview() override;

    CReplaceColourView* GetView() const { return m_view; }
    CColourPickerTool& GetPicker() { return *m_picker; }
    CSliderEdit& GetPair(Pair pair) { return *m_pairs[pair]; }
    FlexiDlgButton& GetPickerButton(int mode) { return m_pickButtons[size_t(mode)]; }
    OUIHSVBarWnd* GetAfterBar() const { return m_after; }
    // Shows each picker button pressed while the canvas picker is current in its mode.
    void UpdatePickerButtons();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    class CanvasLink : public IColourPickTarget {
    public:
        explicit CanvasLink(CReplaceColourDialog& dialog) : m_dialog(dialog) {}
        void OnPickColour(DWORD colour) override { m_dialog.OnPickColour(colour); }
        void OnAddColour(DWORD colour) override { m_dialog.OnAddColour(colour); }
        void OnSubtractColour(DWORD colour) override { m_dialog.OnSubtractColour(colour); }

    private:
        CReplaceColourDialog& m_dialog;
    };

    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnPickerButton(int mode);
    void OnShowSelection();
    void OnRestore();
    void LoadPairs();
    void Show();
    // The preview view drawn again, then the document's preview.
    void UpdatePreviewView();
    // The "after" bar shows the hue, saturation and lightness shift.
    void ShowAfterBar();
    OUIHSVBarWnd* MakeBar(UINT place, UINT id);

    CReplaceColourParams m_params;
    std::array<std::unique_ptr<CSliderEdit>, kPairCount> m_pairs;
    std::array<FlexiDlgButton, 3> m_pickButtons;
    CReplaceColourView* m_view = nullptr;
    OUIHSVBarWnd* m_before = nullptr;
    OUIHSVBarWnd* m_after = nullptr;
    std::unique_ptr<CColourPickerTool> m_picker;
    CCanvasColourPickerMt* m_canvasPicker = nullptr;
    CanvasLink m_canvasLink{*this};
    QTimer* m_buttonTimer = nullptr;
    bool m_showSelection = false;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
