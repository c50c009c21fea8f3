/*
 * Runs a parameter page from tables: each AdjustmentPair names a field, its range and its two
 * control ids, and each FTCheck names a flag. ShowParams carries fields to controls; OnCommand and
 * OnHScroll carry them back, clamp, call the PairsStored hook, refresh the controls and commit.
 * Entry i of the pair table belongs to m_pairs[i] throughout, and subclasses redirect a pair by
 * overriding PairField.
 */
#include "src/filterdialogs/pages/FTPairsPage.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/SliderEdit.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFTPairsPage, CFTFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CFTPairsPage::OnHScroll)
END_MESSAGE_MAP()

namespace {
constexpr int kFtPageWidth = 152;
}

// The layout is copied, but its spans only point at the tables, so the arrays behind them must
// outlive the page.
CFTPairsPage::CFTPairsPage(const Layout& layout, std::unique_ptr<CFilterParams> params)
    : CFTFilterDlg(layout.templateId, std::move(params)), m_layout(layout)
{
    for (size_t i = 0; i < layout.pairs.size(); ++i) m_pairs.push_back(std::make_unique<CSliderEdit>(true, 3));
}

CFTPairsPage::~CFTPairsPage() = default;

// Stacks the items downwards with a running top. With presets, no extras, two pairs and one check
// box, the pairs start at 22 and 49, the check box at 76, and the page is 93 high (89 + 4).
void CFTPairsPage::InstallTemplate(const Layout& layout, std::vector<DlgItemTemplate> extra, int extraHeight)
{
    std::vector<DlgItemTemplate> items;
    int top = 4;
    if (layout.presets) {
        items.push_back({IDC_PRESETS, DlgItemKind::DropDownList, {4, top, kFtPageWidth - 4, top + 12}, ""});
        top += 18;
    }
    for (DlgItemTemplate& item : extra) {
        // Further items are given relative to their own top edge and moved below the preset list;
        // extraHeight must cover them or the first pair overlaps.
        item.rect.OffsetRect(0, top);
        items.push_back(std::move(item));
    }
    top += extraHeight;
    for (size_t i = 0; i < layout.pairs.size(); ++i) {
        const AdjustmentPair& pair = layout.pairs[i];
        // The label id table may be shorter than the pair table; labels beyond its end get 0xFFFF.
        const UINT labelId = i < layout.labelIds.size() ? layout.labelIds[i] : 0xFFFF;
        items.push_back({labelId, DlgItemKind::Static, {4, top + 2, 90, top + 10}, pair.label, WS_VISIBLE});
        items.push_back({pair.editId, DlgItemKind::Edit, {116, top, kFtPageWidth - 4, top + 12}, ""});
        items.push_back({pair.sliderId, DlgItemKind::Placeholder, {4, top + 13, kFtPageWidth - 4, top + 23}, ""});
        top += 27;
    }
    for (const FTCheck& check : layout.checks) {
        items.push_back({check.id, DlgItemKind::CheckBox, {4, top, kFtPageWidth - 4, top + 10}, check.label});
        top += 13;
    }
    InstallDialogTemplate(layout.templateId, {"", {kFtPageWidth, top + 4}, std::move(items)});
}

int& CFTPairsPage::PairField(size_t pair) { return m_layout.pairs[pair].field(*GetParams()); }

void CFTPairsPage::LoadPairs()
{
    for (size_t i = 0; i < m_pairs.size(); ++i)
        m_pairs[i]->SetRange(m_layout.pairs[i].low, m_layout.pairs[i].high, PairField(i), 1, 0);
    // Comparing with negated flips the flag for a negated box: a clear flag gives false != true,
    // so the box is ticked.
    for (const FTCheck& check : m_layout.checks)
        if (auto* box = dynamic_cast<CButton*>(GetDlgItem(check.id)))
            box->SetCheck(check.field(*GetParams()) != check.negated ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CFTPairsPage::OnInitDialog()
{
    CFTFilterDlg::OnInitDialog();
    for (const auto& pair : m_pairs) pair->SetThemedBackground(true);
    ShowParams();
    return false;
}

void CFTPairsPage::ShowParams()
{
    // Show comes last because it sends to the controls what the two steps before it have set.
    LoadPairs();
    ShowExtras();
    Show();
}

void CFTPairsPage::DoDataExchange(CDataExchange* pDX)
{
    CFTFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < m_pairs.size(); ++i)
        m_pairs[i]->DDX_SliderEdit(pDX, m_layout.pairs[i].editId, m_layout.pairs[i].sliderId);
}

bool CFTPairsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (code == BN_CLICKED) {
        const auto check = std::find_if(m_layout.checks.begin(), m_layout.checks.end(),
                                        [id](const FTCheck& c) { return c.id == id; });
        const auto* box = dynamic_cast<CButton*>(GetDlgItem(id));
        if (check != m_layout.checks.end() && box) {
            // The inverse of LoadPairs: ticking a negated box stores true != true, which clears
            // the flag.
            check->field(*GetParams()) = (box->GetCheck() == BST_CHECKED) != check->negated;
            // When the hook answers false the flag remains stored in the page's parameters but is
            // not sent to the layer.
            if (CheckChanged(*check)) CommitParams();
            return true;
        }
    }
    const AdjustmentPair* pair = code == EN_CHANGE ? FindPair(m_layout.pairs, id) : nullptr;
    if (!pair || pair->editId != id) return CFTFilterDlg::OnCommand(wParam, lParam);
    // Show's own writes to the edits raise EN_CHANGE as well; they are taken as handled, or
    // filling the page would commit.
    if (IsLoading()) return true;
    const size_t index = size_t(pair - m_layout.pairs.data());
    CSliderEdit& control = *m_pairs[index];
    UpdateData(true);
    // With a range of -100 to 100, a typed 150 is kept as 100; the pair is then set to 100 so that
    // Show replaces the typed text.
    const int kept = std::clamp(int(control.UpdateFromEdit()), pair->low, pair->high);
    PairField(index) = kept;
    if (control.GetValue() != kept) control.SetValue(kept);
    // The hook runs before Show and the commit, so other fields it adjusts are part of the same
    // change.
    PairsStored();
    Show();
    CommitParams();
    return true;
}

LRESULT CFTPairsPage::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    // The message's arguments are not used to find the moved slider; every pair is read back and
    // stored.
    for (size_t i = 0; i < m_pairs.size(); ++i)
        PairField(i) = std::clamp(int(m_pairs[i]->UpdateFromSlider()), m_layout.pairs[i].low, m_layout.pairs[i].high);
    PairsStored();
    Show();
    CommitParams();
    return 0;
}
