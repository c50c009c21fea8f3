#pragma once
// CReplaceColourDialog: the Replace Colour adjustment dialog. Beside the colour range's view
// and pickers (CColourRangeDlgBase), hue, saturation, brightness and tolerance are slider
// pairs, and two bars show the colour shift. Each change reaches the document through the
// base's live preview.
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/replacecolour/ColourRangeDlgBase.h"

#include <array>
#include <memory>

class OUIHSVBarWnd;

class CReplaceColourDialog : public CColourRangeDlgBase {
    DECLARE_DYNCREATE(CReplaceColourDialog)
public:
    static constexpr UINT IDD = 306;
    static constexpr UINT IDC_SHOW_SELECTION = 1351;
    static constexpr UINT IDC_HUE = 1017, IDC_SATURATION = 1021, IDC_LIGHTNESS = 1353, IDC_TOLERANCE = 2100;
    // The colour bars before and after the shift, and their places.
    static constexpr UINT IDC_BEFORE = 1349, IDC_AFTER = 1350, IDC_BEFORE_PLACE = 1133, IDC_AFTER_PLACE = 1118;
    static constexpr UINT kSectionId = 16589;
    enum Pair { Hue, Saturation, Lightness, Tolerance, kPairCount };

    CReplaceColourDialog();
    ~CReplaceColourDialog() override;
    static void InstallTemplates();

    UINT GetPositionSectionId() const override { return kSectionId; }

    CSliderEdit& GetPair(Pair pair) { return *m_pairs[pair]; }
    OUIHSVBarWnd* GetAfterBar() const { return m_after; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnRestore();
    void LoadPairs();
    void Show();
    // The "after" bar shows the hue, saturation and lightness shift.
    void ShowAfterBar();
    OUIHSVBarWnd* MakeBar(UINT place, UINT id);

    std::array<std::unique_ptr<CSliderEdit>, kPairCount> m_pairs;
    OUIHSVBarWnd* m_before = nullptr;
    OUIHSVBarWnd* m_after = nullptr;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
