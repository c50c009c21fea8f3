#pragma once
// CColourBalanceDialog: the Colour Balance dialog: for the shadows, midtones or highlights
// (dialog state, Midtones at every opening) three slider pairs from cyan to red, magenta to
// green and yellow to blue, and Preserve Lightness. Choosing a tone only shows its values.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"

#include <array>
#include <memory>

class CSliderEdit;

class CColourBalanceDialog : public CAdjustmentFilterDlg {
    DECLARE_DYNCREATE(CColourBalanceDialog)
public:
    static constexpr UINT IDD = 555;
    static constexpr UINT IDC_SHADOWS = 1367;
    static constexpr UINT IDC_MIDTONES = 1368;
    static constexpr UINT IDC_HIGHLIGHTS = 1369;
    static constexpr UINT IDC_PRESERVE = 1177;
    static constexpr std::array<UINT, 3> kEdits{1370, 1371, 1372};
    static constexpr std::array<UINT, 3> kSliders{1364, 1365, 1366};

    CColourBalanceDialog();
    ~CColourBalanceDialog() override;

    static void InstallTemplates();

    CFilterParams* GetParams() override { return &m_params; }
    UINT GetPositionSectionId() const override;
    int GetTone() const { return m_tone; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnTone(int tone);
    void OnShadows() { OnTone(0); }
    void OnMidtones() { OnTone(1); }
    void OnHighlights() { OnTone(2); }
    void OnPreserve();
    void OnReset();
    LRESULT OnHScroll(WPARAM, LPARAM);
    // The pairs take the current tone's values.
    void LoadPairs();
    void Show();

    CColourBalanceParams m_params;
    std::array<std::unique_ptr<CSliderEdit>, 3> m_pairs;
    int m_tone = 1;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
