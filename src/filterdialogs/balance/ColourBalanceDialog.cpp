/*
 * Edits a table of colour shifts, one column per tone and one row per colour pair, through three
 * slider and edit pairs that show one column at a time. LoadPairs copies the current tone's column
 * into the pairs, and Show transfers the pairs to the controls. Input goes the other way:
 * OnCommand handles typing and OnHScroll handles sliding, both clamp into m_params, redisplay and
 * call ParamsChanged. The m_loading flag separates the dialog's own writes to the controls from
 * the user's.
 */
#include "src/filterdialogs/balance/ColourBalanceDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CColourBalanceDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CColourBalanceDialog, CAdjustmentFilterDlg)
    ON_CONTROL(BN_CLICKED, CColourBalanceDialog::IDC_SHADOWS, &CColourBalanceDialog::OnShadows)
    ON_CONTROL(BN_CLICKED, CColourBalanceDialog::IDC_MIDTONES, &CColourBalanceDialog::OnMidtones)
    ON_CONTROL(BN_CLICKED, CColourBalanceDialog::IDC_HIGHLIGHTS, &CColourBalanceDialog::OnHighlights)
    ON_CONTROL(BN_CLICKED, CColourBalanceDialog::IDC_PRESERVE, &CColourBalanceDialog::OnPreserve)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CColourBalanceDialog::OnReset)
    ON_MESSAGE(WM_HSCROLL, &CColourBalanceDialog::OnHScroll)
END_MESSAGE_MAP()

CColourBalanceDialog::CColourBalanceDialog() : CAdjustmentFilterDlg(IDD)
{
    // Each track runs from the colour the slider takes away, through grey, to the one it adds.
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    // The row order is shared with kSliders, kEdits, the template labels and the first index of
    // m_values, so all of them have to change together.
    const COLORREF ends[3][2] = {{RGB(0, 255, 255), RGB(255, 0, 0)}, {RGB(255, 0, 255), RGB(0, 255, 0)}, {RGB(255, 255, 0), RGB(0, 0, 255)}};
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        m_pairs[i] = std::make_unique<CSliderEdit>(true);
        m_pairs[i]->SetRamp3(ends[i][0], kGrey, ends[i][1]);
    }
}

CColourBalanceDialog::~CColourBalanceDialog() = default;

UINT CColourBalanceDialog::GetPositionSectionId() const { return FilterDialogStrings::IDS_SECTION_COLOUR_BALANCE; }

void CColourBalanceDialog::InstallTemplates()
{
    std::vector<DlgItemTemplate> items;
    const char* const ends[3][2] = {{"Cyan", "Red"}, {"Magenta", "Green"}, {"Yellow", "Blue"}};
    for (size_t i = 0; i < 3; ++i) {
        // Rows are 24 units apart, so the tops are 7, 31 and 55. The last edit then ends at 55 +
        // 23 = 78, just above the Tone Balance box at 82.
        const int top = 7 + int(i) * 24;
        items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 40, top + 10}, ends[i][0], WS_VISIBLE});
        items.push_back({kSliders[i], DlgItemKind::Placeholder, {42, top, 130, top + 14}, ""});
        items.push_back({0xFFFF, DlgItemKind::Static, {132, top + 2, 160, top + 10}, ends[i][1], WS_VISIBLE});
        items.push_back({kEdits[i], DlgItemKind::Edit, {140, top + 13, 170, top + 23}, ""});
    }
    items.push_back({0xFFFF, DlgItemKind::GroupBox, {7, 82, 172, 112}, "Tone Balance"});
    items.push_back({IDC_SHADOWS, DlgItemKind::RadioButton, {13, 94, 60, 104}, "&Shadows"});
    items.push_back({IDC_MIDTONES, DlgItemKind::RadioButton, {62, 94, 112, 104}, "Mi&dtones"});
    items.push_back({IDC_HIGHLIGHTS, DlgItemKind::RadioButton, {114, 94, 170, 104}, "Highligh&ts"});
    items.push_back({IDC_PRESERVE, DlgItemKind::CheckBox, {7, 116, 120, 126}, "Preserve &Lightness"});
    AppendAdjustmentCommonItems(items, 180, 126);
    InstallDialogTemplate(IDD, {"Colour Balance", {237, 133}, std::move(items)});
}

// Fills the pair objects from the column of m_tone. The controls follow at the next exchange,
// which is why OnTone and OnReset call Show right afterwards.
void CColourBalanceDialog::LoadPairs()
{
    for (size_t i = 0; i < m_pairs.size(); ++i)
        m_pairs[i]->SetRange(-100, 100, m_params.m_values[i][size_t(m_tone)], 1, 0);
}

void CColourBalanceDialog::Show()
{
    // Writing text to an edit can raise EN_CHANGE, which OnCommand would take for typing. The flag
    // is not counted: it is false after Show, even if a caller had set it before.
    m_loading = true;
    UpdateData(false);
    const UINT radios[] = {IDC_SHADOWS, IDC_MIDTONES, IDC_HIGHLIGHTS};
    for (int tone = 0; tone < 3; ++tone)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(radios[tone])))
            radio->SetCheck(tone == m_tone ? BST_CHECKED : BST_UNCHECKED);
    if (auto* preserve = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE)))
        preserve->SetCheck(m_params.m_preserveLuminosity ? BST_CHECKED : BST_UNCHECKED);
    m_loading = false;
}

BOOL CColourBalanceDialog::OnInitDialog()
{
    // The pairs need their range and values before the base class initialises the dialog, since an
    // exchange there goes through them.
    LoadPairs();
    // Filling the controls is no change of the parameters.
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_loading = false;
    Show();
    return true;
}

void CColourBalanceDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, kEdits[i], kSliders[i]);
}

// Switches the column on display. m_tone has to be set first, because LoadPairs and Show both read
// it. No parameter changes, so ParamsChanged is not called and no preview is started.
void CColourBalanceDialog::OnTone(int tone)
{
    m_tone = tone;
    LoadPairs();
    Show();
}

// Takes typed values as they change. With Shadows chosen, "150" in the third edit is clamped to
// 100, stored in m_values[2][0], and shown again as "100".
bool CColourBalanceDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const auto edit = std::find(kEdits.begin(), kEdits.end(), id);
    // Only EN_CHANGE from the three value edits is handled here. Everything else, the tone buttons
    // included, has to reach the base class to be dispatched.
    if (HIWORD(DWORD(wParam)) != EN_CHANGE || edit == kEdits.end()) return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
    // Reported as handled without touching m_params, because the text came from the dialog itself.
    if (m_loading) return true;
    const size_t slider = size_t(edit - kEdits.begin());
    UpdateData(true);
    const int value = std::clamp(int(m_pairs[slider]->UpdateFromEdit()), -100, 100);
    m_params.m_values[slider][size_t(m_tone)] = value;
    // Brings the pair in line with the clamped value, since Show writes the pair's value and not
    // the one in m_params.
    if (m_pairs[slider]->GetValue() != value) m_pairs[slider]->SetValue(value);
    Show();
    ParamsChanged();
    return true;
}

// Reads all three sliders without asking which one moved. UpdateData has to come first, so that
// the pairs hold the current positions when UpdateFromSlider is called.
LRESULT CColourBalanceDialog::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    for (size_t i = 0; i < m_pairs.size(); ++i)
        m_params.m_values[i][size_t(m_tone)] = std::clamp(int(m_pairs[i]->UpdateFromSlider()), -100, 100);
    Show();
    ParamsChanged();
    return 0;
}

void CColourBalanceDialog::OnPreserve()
{
    if (m_loading) return;
    if (auto* preserve = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE)))
        m_params.m_preserveLuminosity = preserve->GetCheck() == BST_CHECKED;
    ParamsChanged();
}

// Resets all three tones, not just the one on display, and goes back to Midtones. The pairs are
// reloaded after both steps, so they show the reset midtone column, and ParamsChanged runs once at
// the end.
void CColourBalanceDialog::OnReset()
{
    m_params.Reset();
    m_tone = 1;
    LoadPairs();
    Show();
    ParamsChanged();
}
