#pragma once
// CColourRangeDialog: the Colour Range dialog of the Select menu. It chooses which colours
// become selected: sampled with the pickers (with a smoothness) or one of the fixed hue and
// tone ranges; the document shows the match in the chosen preview style, the dialog's own
// view the image or the selection. There is no Preview check box: the preview stays on.
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/replacecolour/ColourRangeDlgBase.h"

class CColourRangeDialog : public CColourRangeDlgBase {
    DECLARE_DYNCREATE(CColourRangeDialog)
public:
    static constexpr UINT IDD = 656;
    static constexpr UINT IDC_SHOW_SELECTION = 1631;
    static constexpr UINT IDC_SELECT = 1591;
    static constexpr UINT IDC_PREVIEW_STYLE = 1818;
    static constexpr UINT IDC_SMOOTHNESS = 2100, IDC_SMOOTHNESS_SLIDER = 1010;
    static constexpr UINT kSectionId = 16588;
    static constexpr UINT kHelpContext = 164;

    CColourRangeDialog();
    ~CColourRangeDialog() override;
    static void InstallTemplate();

    UINT GetPositionSectionId() const override { return kSectionId; }
    CSliderEdit& GetSmoothness() { return m_smoothness; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnSelectChanged();
    void OnPreviewStyleChanged();
    void OnSmoothnessTyped();
    void OnPan();
    void OnReset();
    void FillLists();
    // The lists and the smoothness show the parameters.
    void Show();
    void EnableSmoothness();

    CSliderEdit m_smoothness;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
