#pragma once
// CFTPairsPage: a parameter page whose controls are slider-and-edit pairs over whole-number
// fields and check boxes over flags. A typed value is clamped to its pair's range and shown
// as kept; a slid one is taken from the slider; every change commits. The pages of the
// simple adjustments are this page with their tables, some with a selector of what the pairs
// show (CFTColourBalanceDlg's tonal range, CFTSelectiveColourDlg's colours,
// CFTChannelMixerDlg's output channel).
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/filterdialogs/family/AdjustmentPairs.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"

#include <memory>
#include <span>
#include <vector>

class CSliderEdit;

// A check box over a flag of the parameters; a negated box is ticked while the flag is clear.
struct FTCheck {
    UINT id = 0;
    const char* label = "";
    bool& (*field)(CFilterParams&) = nullptr;
    bool negated = false;
};

class CFTPairsPage : public CFTFilterDlg {
public:
    struct Layout {
        UINT templateId = 0;
        bool presets = true;
        std::span<const AdjustmentPair> pairs;
        std::span<const FTCheck> checks;
        // The ids of the pairs' labels, for a page that renames them; none: no ids.
        std::span<const UINT> labelIds = {};
    };

    CFTPairsPage(const Layout& layout, std::unique_ptr<CFilterParams> params);
    ~CFTPairsPage() override;

    // The preset list, the further items (below it), the pairs, then the check boxes.
    static void InstallTemplate(const Layout& layout, std::vector<DlgItemTemplate> extra = {}, int extraHeight = 0);

    CSliderEdit& GetPair(size_t index) { return *m_pairs.at(index); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowParams() override;
    // The field a pair shows; by default its table's.
    virtual int& PairField(size_t pair);
    // The pairs' values were stored into their fields, before the commit.
    virtual void PairsStored() {}
    // A click of a check box of the table stored its flag; answers whether to commit.
    virtual bool CheckChanged(const FTCheck&) { return true; }
    // Further controls take the parameters' values.
    virtual void ShowExtras() {}
    // The pairs take their fields' values.
    void LoadPairs();

private:
    LRESULT OnHScroll(WPARAM, LPARAM);

    Layout m_layout;
    std::vector<std::unique_ptr<CSliderEdit>> m_pairs;
    DECLARE_MESSAGE_MAP()
};
