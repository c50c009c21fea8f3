/*
 * Edits a colour range together with a hue, saturation, brightness and tolerance setting. The
 * table kRcPairs ties each slider and edit box to its limits and parameter field, and the
 * template, data exchange and both input handlers loop over it. Typed or dragged values go into
 * m_params, then Show writes them back to the controls and the preview is restarted. The flag
 * m_loading keeps that writing from being taken for input.
 */
#include "src/filterdialogs/replacecolour/ReplaceColourDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"

IMPLEMENT_DYNCREATE(CReplaceColourDialog, CColourRangeDlgBase)

BEGIN_MESSAGE_MAP(CReplaceColourDialog, CColourRangeDlgBase)
    ON_MESSAGE(WM_HSCROLL, &CReplaceColourDialog::OnHScroll)
END_MESSAGE_MAP()

namespace {

struct RcPairRow {
    UINT slider, edit;
    const char* label;
    int low, high;
    int CReplaceColourParams::*field;
};
// The rows must stay in the order of the Pair enum, because m_pairs, GetPair and the Tolerance
// test in OnCommand use the same index.
constexpr RcPairRow kRcPairs[CReplaceColourDialog::kPairCount] = {
    {1044, CReplaceColourDialog::IDC_HUE, "H&ue:", -180, 180, &CReplaceColourParams::m_hue},
    {1049, CReplaceColourDialog::IDC_SATURATION, "S&aturation:", -100, 100, &CReplaceColourParams::m_saturation},
    {1053, CReplaceColourDialog::IDC_LIGHTNESS, "&Brightness:", -100, 100, &CReplaceColourParams::m_lightness},
    {1010, CReplaceColourDialog::IDC_TOLERANCE, "&Tolerance:", 0, 100, &CReplaceColourParams::m_smoothness},
};
} // namespace

CReplaceColourDialog::CReplaceColourDialog() : CColourRangeDlgBase(IDD, IDC_SHOW_SELECTION)
{
    // The pairs must exist before OnInitDialog, as LoadPairs and DoDataExchange dereference them
    // without a test.
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(false, 3);
}

CReplaceColourDialog::~CReplaceColourDialog() = default;

void CReplaceColourDialog::InstallTemplates()
{
    std::vector<DlgItemTemplate> items = {
        {IDC_VIEW_PLACE, DlgItemKind::Placeholder, {7, 7, 187, 127}, ""},
        {IDC_SHOW_SELECTION, DlgItemKind::CheckBox, {100, 133, 187, 143}, "&Show Selection"},
    };
    AppendPickerButtons(items, 7, 131);
    // Four rows of 16 units start at 150, so top ends at 214. The bars then begin at 214 and 228,
    // and the dialog is 245 units high. A further table row moves all of this down.
    int top = 150;
    for (const RcPairRow& row : kRcPairs) {
        items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 50, top + 10}, row.label, WS_VISIBLE});
        items.push_back({row.slider, DlgItemKind::Placeholder, {52, top, 150, top + 12}, ""});
        items.push_back({row.edit, DlgItemKind::Edit, {154, top, 187, top + 12}, ""});
        top += 16;
    }
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 50, top + 10}, "Before:", WS_VISIBLE});
    items.push_back({IDC_BEFORE_PLACE, DlgItemKind::Placeholder, {52, top, 187, top + 10}, ""});
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 16, 50, top + 24}, "After:", WS_VISIBLE});
    items.push_back({IDC_AFTER_PLACE, DlgItemKind::Placeholder, {52, top + 14, 187, top + 24}, ""});
    AppendAdjustmentCommonItems(items, 194, top + 24);
    InstallDialogTemplate(IDD, {"Replace Colour", {250, top + 31}, std::move(items)});
}

void CReplaceColourDialog::LoadPairs()
{
    for (size_t i = 0; i < kPairCount; ++i)
        m_pairs[i]->SetRange(kRcPairs[i].low, kRcPairs[i].high, m_params.*kRcPairs[i].field, 1, 0);
}

void CReplaceColourDialog::Show()
{
    // Filling the edit boxes can raise EN_CHANGE; without the flag OnCommand would read
    // half-filled controls back into the parameters.
    m_loading = true;
    UpdateData(false);
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_SHOW_SELECTION)))
        check->SetCheck(m_showSelection ? BST_CHECKED : BST_UNCHECKED);
    m_loading = false;
}

BOOL CReplaceColourDialog::OnInitDialog()
{
    // The pairs get their limits and values first, so that any data exchange during the base
    // initialisation finds them ready.
    LoadPairs();
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_loading = false;
    InitColourRange();
    // Only the after bar is ever given a shift; the before bar stays as constructed, for
    // comparison.
    m_before = MakeBar(IDC_BEFORE_PLACE, IDC_BEFORE);
    m_after = MakeBar(IDC_AFTER_PLACE, IDC_AFTER);
    ShowAfterBar();
    Show();
    return true;
}

OUIHSVBarWnd* CReplaceColourDialog::MakeBar(UINT place, UINT id)
{
    auto* bar = new OUIHSVBarWnd(this);
    bar->SetDlgCtrlID(id);
    if (CWnd* placeholder = GetDlgItem(place)) bar->setGeometry(placeholder->GetWidget()->geometry());
    bar->show();
    return bar;
}

void CReplaceColourDialog::ShowAfterBar()
{
    if (m_after) m_after->SetHsl(m_params.m_hue, m_params.m_saturation, m_params.m_lightness);
}

void CReplaceColourDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    // The call passes no value, only control ids: the numbers shown come from the pair itself, so
    // a pair must be up to date before UpdateData(false).
    for (size_t i = 0; i < kPairCount; ++i) m_pairs[i]->DDX_SliderEdit(pDX, kRcPairs[i].edit, kRcPairs[i].slider);
}

bool CReplaceColourDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (code == EN_CHANGE)
        for (size_t i = 0; i < kPairCount; ++i)
            if (kRcPairs[i].edit == id) {
                // The change is reported as handled, but nothing is read while the controls are
                // being filled.
                if (m_loading) return true;
                UpdateData(true);
                m_params.*kRcPairs[i].field = int(m_pairs[i]->UpdateFromEdit());
                // Tolerance affects the match and not the shift, so the bar needs no update for
                // it.
                if (i != Tolerance) ShowAfterBar();
                Show();
                ParamsChanged();
                return true;
            }
    if (OnColourRangeCommand(id, code)) return true;
    if (id == IDC_RESTORE) {
        OnRestore();
        return true;
    }
    return CColourRangeDlgBase::OnCommand(wParam, lParam);
}

LRESULT CReplaceColourDialog::OnHScroll(WPARAM, LPARAM)
{
    if (m_loading) return 0;
    // The message's parameters are not used to find the slider that moved, so all four fields are
    // read again.
    for (size_t i = 0; i < kPairCount; ++i) m_params.*kRcPairs[i].field = int(m_pairs[i]->UpdateFromSlider());
    ShowAfterBar();
    Show();
    UpdatePreviewView();
    return 0;
}

void CReplaceColourDialog::OnRestore()
{
    // The mode is carried across the reset, so restoring leaves it as it was.
    const int mode = m_params.m_mode;
    m_params.Reset();
    m_params.m_mode = mode;
    // The pairs must take the reset values before Show, which would otherwise write the old
    // numbers to the controls.
    LoadPairs();
    ShowAfterBar();
    Show();
    UpdatePreviewView();
}
