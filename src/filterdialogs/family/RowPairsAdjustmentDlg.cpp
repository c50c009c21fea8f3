/*
 * Runs a dialog whose slider pairs edit one row of a table, with a list to choose the row. The
 * derived dialog supplies the pairs, the cells, the row names and the rows to be written; this
 * class moves values between them and the controls. ShowRow brings a row into the window, while
 * OnCommand and OnHScroll send changes back through Store. Choosing a row does not call
 * ParamsChanged, because no parameter changes.
 */
#include "src/filterdialogs/family/RowPairsAdjustmentDlg.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CRowPairsAdjustmentDlg, CAdjustmentFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CRowPairsAdjustmentDlg::OnHScroll)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CRowPairsAdjustmentDlg::OnReset)
END_MESSAGE_MAP()

CRowPairsAdjustmentDlg::CRowPairsAdjustmentDlg(UINT templateId, UINT listId, int low, int high, UINT section)
    : CAdjustmentFilterDlg(templateId), m_listId(listId), m_low(low), m_high(high), m_section(section)
{
}

CRowPairsAdjustmentDlg::~CRowPairsAdjustmentDlg() = default;

void CRowPairsAdjustmentDlg::InstallRowPairsTemplate(UINT templateId, const char* caption, std::vector<DlgItemTemplate> items,
                                                     const std::vector<PairRowTemplate>& pairs, int top)
{
    InstallPairsDialogTemplate(templateId, caption, std::move(items), pairs, top, 30);
}

CComboBox* CRowPairsAdjustmentDlg::List() { return dynamic_cast<CComboBox*>(GetDlgItem(m_listId)); }

BOOL CRowPairsAdjustmentDlg::OnInitDialog()
{
    // The pairs are asked for here because Pairs is virtual and may depend on state set after
    // construction. Both vectors must be filled before the base initialises, as the data exchange
    // walks them by a shared index.
    m_bound = Pairs();
    for (size_t i = 0; i < m_bound.size(); ++i) m_pairs.push_back(std::make_unique<CSliderEdit>(true));
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_loading = false;
    ShowRow(0);
    LoadExtras();
    return true;
}

void CRowPairsAdjustmentDlg::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, m_bound[i].editId, m_bound[i].sliderId);
}

void CRowPairsAdjustmentDlg::ShowRow(int row)
{
    const std::vector<std::string> names = RowNames();
    // The row is kept within the current names: with one name, row 2 becomes 0. An empty list also
    // gives row 0.
    m_row = std::clamp(row, 0, std::max(0, int(names.size()) - 1));
    // Refilling the list may raise its own selection notice, which would lead back into this
    // method were the flag not set.
    m_loading = true;
    if (CComboBox* list = List()) {
        list->ResetContent();
        for (const std::string& name : names) list->AddString(name);
        list->SetCurSel(m_row);
    }
    m_loading = false;
    // The ranges are set after the row is settled, since each pair takes its value from a cell of
    // that row.
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->SetRange(m_low, m_high, Cell(m_row, m_bound[i].column), 1, 0);
    Show();
}

void CRowPairsAdjustmentDlg::Show()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

// One value can go to several rows, as the derived dialog decides through RowsWritten.
void CRowPairsAdjustmentDlg::Store(size_t pair, int value)
{
    for (int row : RowsWritten()) Cell(row, m_bound[pair].column) = value;
}

bool CRowPairsAdjustmentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    if (code == CBN_SELCHANGE && id == m_listId) {
        if (!m_loading) OnListChanged();
        return true;
    }
    // Pairs are looked up by edit id alone; slider movement arrives through OnHScroll instead.
    const auto pair = std::find_if(m_bound.begin(), m_bound.end(), [id](const RowPair& p) { return p.editId == id; });
    if (code != EN_CHANGE || pair == m_bound.end()) return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
    if (m_loading) return true;
    const size_t index = size_t(pair - m_bound.begin());
    CSliderEdit& control = *m_pairs[index];
    UpdateData(true);
    // With limits of -200 and 200, a typed 250 is stored and shown as 200.
    const int value = std::clamp(int(control.UpdateFromEdit()), m_low, m_high);
    if (control.GetValue() != value) control.SetValue(value);
    Store(index, value);
    Show();
    ParamsChanged();
    return true;
}

LRESULT CRowPairsAdjustmentDlg::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    // Each bound pair is written again, not just the one that moved, so with several rows written
    // they all take the shown values.
    for (size_t i = 0; i < m_pairs.size(); ++i) Store(i, std::clamp(int(m_pairs[i]->UpdateFromSlider()), m_low, m_high));
    Show();
    ParamsChanged();
    return 0;
}

void CRowPairsAdjustmentDlg::OnListChanged()
{
    // With nothing selected the position is negative and the current row stays.
    if (CComboBox* list = List(); list && list->GetCurSel() >= 0) ShowRow(list->GetCurSel());
}

void CRowPairsAdjustmentDlg::OnReset()
{
    // The reset comes first because the further controls, and possibly the row names, depend on
    // the parameters.
    GetParams()->Reset();
    LoadExtras();
    ShowRow(0);
    ParamsChanged();
}
