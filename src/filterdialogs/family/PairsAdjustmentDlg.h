#pragma once
// CPairsAdjustmentDlg: an adjustment dialog whose controls are slider-and-edit pairs bound to
// whole-number fields of its parameters. A typed value is clamped to its pair's range and
// written back; a slid one is taken from the slider. Restore defaults returns either to the
// parameters' defaults or to the settings the dialog opened with.
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/filterdialogs/family/AdjustmentPairs.h"

#include <memory>
#include <span>
#include <vector>

class CSliderEdit;

class CPairsAdjustmentDlg : public CAdjustmentFilterDlg {
public:
    enum class Restore { Defaults, Initial };

    CPairsAdjustmentDlg(UINT templateId, std::span<const AdjustmentPair> pairs, Restore restore, UINT section);
    ~CPairsAdjustmentDlg() override;

    // The pairs from a top edge (dialog units) below any further controls of the member.
    static void InstallPairsTemplate(UINT templateId, const char* caption, std::span<const AdjustmentPair> pairs,
                                     std::vector<DlgItemTemplate> extra = {}, int top = 7);

    UINT GetPositionSectionId() const override { return m_section; }
    CSliderEdit& GetPair(size_t index) { return *m_pairs.at(index); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The member's further controls take the parameters' values (at restore).
    virtual void LoadExtras() {}

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    void OnRestore();
    // The pairs take the parameters' values.
    void LoadPairs();
    // The controls show the pairs' values (their own change notices ignored meanwhile).
    void Show();

    std::span<const AdjustmentPair> m_specs;
    std::vector<std::unique_ptr<CSliderEdit>> m_pairs;
    Restore m_restore;
    UINT m_section;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
