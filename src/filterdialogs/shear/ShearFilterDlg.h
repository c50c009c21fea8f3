#pragma once
// CShearFilterDlg: the Shear filter's panel. The user draws the shear curve in a curve
// window, chooses the direction (the curve is shown turned a quarter for horizontal shears)
// and the interpolation, and how undefined areas fill. Curve edits preview 500 ms after the
// last step, the other choices at once.
#include "src/filterdialogs/panels/FilterDialog.h"

#include <memory>

class CShearParams;
class CSplineWnd;

class CShearFilterDlg : public CFilterDialog {
    DECLARE_DYNCREATE(CShearFilterDlg)
public:
    static constexpr UINT IDD = 1231;
    static constexpr UINT IDC_CURVE = 1239;
    static constexpr UINT IDC_HORIZONTAL = 1055;
    static constexpr UINT IDC_VERTICAL = 1009;
    static constexpr UINT IDC_CUBIC = 2131;
    static constexpr UINT IDC_LINEAR = 1177;
    static constexpr UINT IDC_UNDEFINED = 2200;
    static constexpr UINT kSectionId = 16534;

    CShearFilterDlg();
    ~CShearFilterDlg() override;
    static void InstallTemplate();

    void SetParams(const CFilterParams& params) override;
    CFilterParams* GetParams() const override;
    UINT GetPositionSectionId() const override { return kSectionId; }
    bool RestoresPreviewPane() const override { return true; }
    CSplineWnd* GetCurveWnd() const { return m_curve; }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The curve window shows the parameters' curve, turned for the horizontal direction.
    void ShowCurve();
    void CheckRadios();

    std::unique_ptr<CShearParams> m_params;
    CSplineWnd* m_curve = nullptr;
};
