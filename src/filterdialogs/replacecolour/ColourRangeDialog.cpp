/*
 * A dialog that chooses a colour range by sampled colours, a hue or a tone, with a smoothness and
 * a preview style. The parameters are the one source of truth: a list, slider or edit writes its
 * value there, and then the preview is updated. Show carries the parameters back to the controls.
 * Filling controls raises the same notifications as the user does, so m_loading is set meanwhile
 * and the handlers ignore what arrives. The lists must be filled before Show can select their
 * rows.
 */
#include "src/filterdialogs/replacecolour/ColourRangeDialog.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/replacecolour/ReplaceColourStrings.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CColourRangeDialog, CColourRangeDlgBase)

BEGIN_MESSAGE_MAP(CColourRangeDialog, CColourRangeDlgBase)
    ON_MESSAGE(WM_HSCROLL, &CColourRangeDialog::OnHScroll)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCrHelpContextCommand = 1; // the help system's context topic command

// Holds the address of the module function and not the module, so the tables can be constexpr and
// the module is asked for only when a text is read. Texts of one list may come from different
// modules.
struct CrListText {
    UINT id;
    const OCResourceModule* (*module)();
};

std::string CrText(const CrListText& text) { return OCResString(text.id, text.module()).str(); }

// "Sampled Colours", the hue ranges (RGB only), the tone ranges.
constexpr CrListText kCrSampled{ReplaceColourStrings::IDS_SAMPLED_COLOURS, ReplaceColourStrings::Module};
// The row number is what gets stored, so the order and length of these tables matter. With hues,
// row 0 is the sampled colours, rows 1 to 6 are the hues and rows 7 to 9 the tones; without hues,
// the tones take rows 1 to 3.
constexpr CrListText kCrHues[] = {
    {FilterDialogStrings::IDS_REDS, FilterDialogStrings::Module}, {732, FilterDialogStrings::Module},
    {733, FilterDialogStrings::Module},                            {734, FilterDialogStrings::Module},
    {735, FilterDialogStrings::Module},                            {736, FilterDialogStrings::Module},
};
constexpr CrListText kCrTones[] = {
    {ReplaceColourStrings::IDS_HIGHLIGHTS, ReplaceColourStrings::Module},
    {ReplaceColourStrings::IDS_MIDTONES, ReplaceColourStrings::Module},
    {ReplaceColourStrings::IDS_SHADOWS, ReplaceColourStrings::Module},
};
// The preview styles, in the order of the filter's modes 0 to 4.
constexpr CrListText kCrStyles[] = {
    {226, SettingsStrings::Module},
    {267, ControlsStrings::Module},
    {DocViewStrings::ColourModeGreyscale, DocViewStrings::Module},
    {ReplaceColourStrings::IDS_BLACK_MATTE, ReplaceColourStrings::Module},
    {ReplaceColourStrings::IDS_WHITE_MATTE, ReplaceColourStrings::Module},
};

} // namespace

// The base class is given the Show Selection box, which takes the place of the common preview box
// that InstallTemplate removes.
CColourRangeDialog::CColourRangeDialog() : CColourRangeDlgBase(IDD, IDC_SHOW_SELECTION), m_smoothness(false, 3) {}

CColourRangeDialog::~CColourRangeDialog() = default;

void CColourRangeDialog::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "S&elect:", WS_VISIBLE},
        {IDC_SELECT, DlgItemKind::DropDownList, {42, 7, 187, 19}, ""},
        {IDC_VIEW_PLACE, DlgItemKind::Placeholder, {7, 24, 187, 134}, ""},
        {IDC_SHOW_SELECTION, DlgItemKind::CheckBox, {100, 140, 187, 150}, "S&how Selection"},
        {0xFFFF, DlgItemKind::Static, {7, 159, 50, 167}, "&Smoothness:", WS_VISIBLE},
        {IDC_SMOOTHNESS_SLIDER, DlgItemKind::Placeholder, {52, 157, 150, 169}, ""},
        {IDC_SMOOTHNESS, DlgItemKind::Edit, {154, 157, 187, 169}, ""},
        {0xFFFF, DlgItemKind::Static, {7, 177, 40, 185}, "&Preview:", WS_VISIBLE},
        {IDC_PREVIEW_STYLE, DlgItemKind::DropDownList, {42, 175, 187, 187}, ""},
    };
    AppendPickerButtons(items, 7, 138);
    AppendAdjustmentCommonItems(items, 194, 187);
    // Has to come after the common items are appended, as it filters the finished list. It takes
    // out the preview box, because this dialog has Show Selection instead.
    std::erase_if(items, [](const DlgItemTemplate& item) { return item.id == IDC_PREVIEW; });
    InstallDialogTemplate(IDD, {"Colour Range", {250, 194}, std::move(items)});
}

BOOL CColourRangeDialog::OnInitDialog()
{
    // The range and value are set before the base class initialises the dialog, so that a data
    // exchange during that step finds the real smoothness and not an unset one.
    m_smoothness.SetRange(0, 100, m_params.m_smoothness, 1, 0);
    // Covers everything from the base initialisation to the filled lists. Show comes after it
    // because it needs the rows, and it sets the flag again for itself.
    m_loading = true;
    CColourRangeDlgBase::OnInitDialog();
    InitColourRange();
    FillLists();
    m_loading = false;
    Show();
    return true;
}

void CColourRangeDialog::FillLists()
{
    if (auto* select = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SELECT))) {
        select->ResetContent();
        select->AddString(CrText(kCrSampled));
        // A dialog without a document is treated as RGB and offers the hues.
        if (!m_document || m_document->GetColourMode() == ColourMode::RGB)
            for (const CrListText& hue : kCrHues) select->AddString(CrText(hue));
        for (const CrListText& tone : kCrTones) select->AddString(CrText(tone));
    }
    if (auto* style = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREVIEW_STYLE))) {
        style->ResetContent();
        for (const CrListText& text : kCrStyles) style->AddString(CrText(text));
    }
}

void CColourRangeDialog::Show()
{
    // The flag is cleared at the end whatever it was before, so Show must not be called inside
    // another stretch of loading that still needs it.
    m_loading = true;
    UpdateData(false);
    // A position the list lacks (the replace mode 5 of new parameters) shows no selection.
    if (auto* select = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SELECT))) select->SetCurSel(m_params.m_selectedColour);
    if (auto* style = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREVIEW_STYLE))) style->SetCurSel(m_params.m_mode);
    EnableSmoothness();
    m_loading = false;
}

void CColourRangeDialog::EnableSmoothness()
{
    // Smoothness applies only to row 0, the sampled colours. The edit and its slider are switched
    // together, so that neither can change the value while the other is off.
    for (UINT id : {IDC_SMOOTHNESS, IDC_SMOOTHNESS_SLIDER})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(m_params.m_selectedColour == 0);
}

void CColourRangeDialog::DoDataExchange(CDataExchange* pDX)
{
    CColourRangeDlgBase::DoDataExchange(pDX);
    // Runs in both directions: UpdateData(false) shows the smoothness, UpdateData(true) reads the
    // typed text. It does not touch the parameters, which the handlers set themselves.
    m_smoothness.DDX_SliderEdit(pDX, IDC_SMOOTHNESS, IDC_SMOOTHNESS_SLIDER);
}

bool CColourRangeDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // Without this, the text that Show writes into the edit would come back as typing, and
    // OnSmoothnessTyped would call Show again. Returning true marks the message as handled, so the
    // base class does not see it either.
    if (m_loading && (code == EN_CHANGE || code == CBN_SELCHANGE)) return true;
    if (code == CBN_SELCHANGE && id == IDC_SELECT) {
        OnSelectChanged();
        return true;
    }
    if (code == CBN_SELCHANGE && id == IDC_PREVIEW_STYLE) {
        OnPreviewStyleChanged();
        return true;
    }
    if (code == EN_CHANGE && id == IDC_SMOOTHNESS) {
        OnSmoothnessTyped();
        return true;
    }
    if (OnColourRangeCommand(id, code)) return true;
    // These ids are matched whatever the notification code is, so they come after the list and
    // edit cases, which depend on it. What is left goes to the base class.
    switch (id) {
    case IDC_RESTORE: OnReset(); return true;
    case IDC_PAN: OnPan(); return true;
    case IDC_HELP:
        if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, kCrHelpContextCommand);
        return true;
    default: return CColourRangeDlgBase::OnCommand(wParam, lParam);
    }
}

void CColourRangeDialog::OnSelectChanged()
{
    // A list with no selection reports a negative row. The parameter then keeps its value, so a
    // mode that the list cannot show is not overwritten.
    if (const auto* select = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SELECT)); select && select->GetCurSel() >= 0)
        m_params.m_selectedColour = select->GetCurSel();
    EnableSmoothness();
    UpdatePreviewView();
}

void CColourRangeDialog::OnPreviewStyleChanged()
{
    if (const auto* style = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREVIEW_STYLE)); style && style->GetCurSel() >= 0)
        m_params.m_mode = style->GetCurSel();
    UpdatePreviewView();
}

LRESULT CColourRangeDialog::OnHScroll(WPARAM, LPARAM)
{
    // Scroll messages do not pass through OnCommand, so the loading test is needed here too.
    if (m_loading) return 0;
    m_params.m_smoothness = int(m_smoothness.UpdateFromSlider());
    Show();
    UpdatePreviewView();
    return 0;
}

void CColourRangeDialog::OnSmoothnessTyped()
{
    // The text must be read into m_smoothness before UpdateFromEdit can turn it into a value. Show
    // then writes the pair back, so that edit and slider agree with what was stored.
    UpdateData(true);
    m_params.m_smoothness = int(m_smoothness.UpdateFromEdit());
    Show();
    UpdatePreviewView();
}

// The view's picker leaves it before the Pan tool takes the document.
void CColourRangeDialog::OnPan()
{
    if (GetView()) GetView()->SetTool(nullptr);
    CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
}

// The defaults again: empty range, smoothness 0, sampled colours; the preview style stays.
void CColourRangeDialog::OnReset()
{
    const int mode = m_params.m_mode;
    m_params.Reset();
    m_params.m_mode = mode;
    // The slider pair keeps its own copy of the value, which resetting the parameters does not
    // reach. Without this, Show would put the old smoothness back on display.
    m_smoothness.SetRange(0, 100, m_params.m_smoothness, 1, 0);
    Show();
    UpdatePreviewView();
}
