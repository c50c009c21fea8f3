#pragma once
// CCustomDialog: the panel of the Custom filter: a 7 by 7 grid of whole-number weights, a
// divisor and a bias, and the list of the user's named kernels, kept between sessions
// (UserKernels.h). "Custom" (item data -1) is the kernel on screen; Add keeps it under a
// name, Delete removes the chosen one. Enter and Escape in its edits stay in the panel.
#include "platform/raster/filters/SpatialFilter.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/filterdialogs/panels/FilterDialog.h"

#include <memory>
#include <string>
#include <vector>

class CCustomParams;
class CEdit;

class CCustomDialog : public CFilterDialog {
    DECLARE_DYNCREATE(CCustomDialog)
public:
    static constexpr UINT IDD = 281;
    static constexpr UINT IDC_GRID = 1082;  // the hidden frame the cells are laid out in
    static constexpr UINT IDC_CELL = 2102;  // every cell
    static constexpr UINT IDC_DIVISOR = 1074;
    static constexpr UINT IDC_BIAS = 1075;
    static constexpr UINT IDC_KERNELS = 2071;
    static constexpr UINT IDC_ADD = 1360;
    static constexpr UINT IDC_DELETE = 1361;
    static constexpr UINT kSectionId = 16525;

    // Loads the user's kernels.
    CCustomDialog();
    // Keeps the user's kernels, whether the dialog ended with OK or Cancel.
    ~CCustomDialog() override;
    static void InstallTemplate();

    void SetParams(const CFilterParams& params) override;
    CFilterParams* GetParams() const override;
    UINT GetPositionSectionId() const override { return kSectionId; }
    bool RestoresPreviewPane() const override { return false; }

    const CSpatialFilterKernel& GetWorkingKernel() const { return m_working; }
    const std::vector<CSpatialFilterKernel>& GetUserKernels() const { return m_userKernels; }
    CEdit& GetCell(size_t index) const { return *m_cells.at(index); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    // -1: the working kernel; 0 and above: a user kernel; anything else does nothing.
    void SelectKernel(intptr_t index);
    void FillKernelList();
    void OnCellChanged();
    void OnDivisorChanged();
    void OnBiasChanged();
    void OnAdd();
    void OnDelete();
    void TakeWorkingKernel();
    intptr_t SelectedData() const;

    std::unique_ptr<CCustomParams> m_params;
    CSpatialFilterKernel m_working;
    std::vector<CSpatialFilterKernel> m_userKernels;
    std::string m_divisorText;
    std::string m_biasText;
    std::vector<CEdit*> m_cells;
    FlexiDlgButton m_add;
    FlexiDlgButton m_delete;
    bool m_filling = false;
};
