/*
 * Runs a dialog made of slider-and-edit pairs described by a table, keeping one control object per
 * entry at the same index. Values go from the parameters into the pairs in LoadPairs and on to the
 * window in Show; edits and slides go the other way through OnCommand and OnHScroll, which store,
 * redisplay and then announce the change. A loading flag holds back the edit notices that filling
 * the window causes.
 */
#include "src/filterdialogs/family/PairsAdjustmentDlg.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/base/AdjustmentPreview.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"

BEGIN_MESSAGE_MAP(CPairsAdjustmentDlg, CAdjustmentFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CPairsAdjustmentDlg::OnHScroll)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CPairsAdjustmentDlg::OnRestore)
END_MESSAGE_MAP()

CPairsAdjustmentDlg::CPairsAdjustmentDlg(UINT templateId, std::span<const AdjustmentPair> pairs, Restore restore,
                                         UINT section)
    : CAdjustmentFilterDlg(templateId), m_specs(pairs), m_restore(restore), m_section(section)
{
    for (size_t i = 0; i < pairs.size(); ++i) m_pairs.push_back(std::make_unique<CSliderEdit>());
}

CPairsAdjustmentDlg::~CPairsAdjustmentDlg() = default;

void CPairsAdjustmentDlg::InstallPairsTemplate(UINT templateId, const char* caption,
                                               std::span<const AdjustmentPair> pairs, std::vector<DlgItemTemplate> extra,
                                               int top)
{
    std::vector<PairRowTemplate> rows;
    for (const AdjustmentPair& pair : pairs) rows.push_back({pair.editId, pair.sliderId, pair.label});
    InstallPairsDialogTemplate(templateId, caption, std::move(extra), rows, top, 32);
}

void CPairsAdjustmentDlg::LoadPairs()
{
    CFilterParams& params = *GetParams();
    for (size_t i = 0; i < m_specs.size(); ++i)
        m_pairs[i]->SetRange(m_specs[i].low, m_specs[i].high, m_specs[i].field(params), 1, 0);
}

BOOL CPairsAdjustmentDlg::OnInitDialog()
{
    // GetParams is virtual and belongs to the derived dialog, so the pairs are loaded here and not
    // in the constructor. They must hold their values before the base fills the window.
    LoadPairs();
    // Filling the controls is no change of the parameters.
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_loading = false;
    return true;
}

void CPairsAdjustmentDlg::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < m_specs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, m_specs[i].editId, m_specs[i].sliderId);
}

bool CPairsAdjustmentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    if (HIWORD(DWORD(wParam)) != EN_CHANGE) return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
    const AdjustmentPair* pair = FindPair(m_specs, id);
    // The id is compared with the edit's once more, so a lookup that matched the pair otherwise is
    // passed on to the base.
    if (!pair || pair->editId != id) return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
    if (m_loading) return true;
    // The pair's offset in the table is also the index of its control, which holds as long as the
    // lookup returns a pointer into m_specs.
    CSliderEdit& control = *m_pairs[size_t(pair - m_specs.data())];
    UpdateData(true);
    // For Brightness, ranging from -100 to 100, a typed 150 is kept as 100, and the control is
    // then set to 100.
    const int stored = StorePairValue(*pair, *GetParams(), int(control.UpdateFromEdit()));
    // A value out of range is shown as the value kept.
    if (control.GetValue() != stored) control.SetValue(stored);
    Show();
    ParamsChanged();
    return true;
}

LRESULT CPairsAdjustmentDlg::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    // The message's arguments are not used to tell which slider moved, so each pair is read and
    // stored again.
    for (size_t i = 0; i < m_specs.size(); ++i) StorePairValue(m_specs[i], *GetParams(), int(m_pairs[i]->UpdateFromSlider()));
    Show();
    ParamsChanged();
    return 0;
}

void CPairsAdjustmentDlg::OnRestore()
{
    // The parameters are put back first, since the pairs and the further controls are then filled
    // from them.
    if (m_restore == Restore::Initial) Preview().RestoreInitial();
    else GetParams()->Reset();
    LoadPairs();
    Show();
    LoadExtras();
    ParamsChanged();
}

// The flag is cleared at the end, not put back to its earlier value, so a call from inside another
// loading stretch would end that one early.
void CPairsAdjustmentDlg::Show()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}
