#pragma once
// CRowPairsAdjustmentDlg: an adjustment dialog whose slider pairs edit one row of a table of
// whole numbers in its parameters, the row chosen in a list. The row is dialog state: choosing
// one only shows its values. A typed value is clamped to the pairs' range and written back.
// Restore defaults returns to the parameters' defaults and the first row.
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"

#include <memory>
#include <vector>

class CComboBox;
class CSliderEdit;

class CRowPairsAdjustmentDlg : public CAdjustmentFilterDlg {
public:
    // A pair and the column of the row it edits.
    struct RowPair {
        UINT editId;
        UINT sliderId;
        int column;
    };

    CRowPairsAdjustmentDlg(UINT templateId, UINT listId, int low, int high, UINT section);
    ~CRowPairsAdjustmentDlg() override;

    // Label, edit and slider of each pair as rows from a top edge (dialog units), below the
    // member's further controls.
    static void InstallRowPairsTemplate(UINT templateId, const char* caption, std::vector<DlgItemTemplate> items,
                                        const std::vector<PairRowTemplate>& pairs, int top);

    UINT GetPositionSectionId() const override { return m_section; }
    int GetRow() const { return m_row; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The pairs this dialog binds (set before the window is made).
    virtual std::vector<RowPair> Pairs() const = 0;
    virtual int& Cell(int row, int column) = 0;
    // The names the list shows, one per row.
    virtual std::vector<std::string> RowNames() const = 0;
    // The rows a change is written into: the current one.
    virtual std::vector<int> RowsWritten() const { return {m_row}; }
    // The member's further controls take the parameters' values (at opening and reset).
    virtual void LoadExtras() {}

    // Fills the list, selects the row and shows its values.
    void ShowRow(int row);
    CComboBox* List();

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    void OnListChanged();
    void OnReset();
    void Store(size_t pair, int value);
    void Show();

    UINT m_listId;
    int m_low;
    int m_high;
    UINT m_section;
    std::vector<RowPair> m_bound;
    std::vector<std::unique_ptr<CSliderEdit>> m_pairs;
    int m_row = 0;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};
