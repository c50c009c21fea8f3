/*
 * Runs the dialogs that ask for selection amounts while previewing them on the document. A slider
 * or edit change updates the value its Pair points to and restarts a timer; when that fires,
 * MakeOperation turns the values into an operation for the preview, whose worker reports back
 * through m_notify. Closing stops the timer and the preview before the dialog ends, and the Run
 * functions hand the amounts back only on OK. RegisterModifySelectionDialogs has to run before the
 * selection commands can open them.
 */
#include "src/dialogs/modifyselection/ModifySelectionDlg.h"

#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/dialogs/modifyselection/ModifySelectionStrings.h"
#include "src/dialogs/modifyselection/PaintToSelectOptionsDlg.h"
#include "src/dialogs/modifyselection/RgnOps.h"
#include "src/settings/Preferences.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

// The position in this list is the display mode given to the view: marquee is 0, overlay 1, white
// matte 4. Reordering the list changes the modes, and kOverlayStyle has to follow.
constexpr UINT kPreviewStyles[] = {ModifySelectionStrings::IDS_MARQUEE, ModifySelectionStrings::IDS_OVERLAY,
                                   ModifySelectionStrings::IDS_GREYSCALE, ModifySelectionStrings::IDS_BLACK_MATTE,
                                   ModifySelectionStrings::IDS_WHITE_MATTE};
constexpr int kOverlayStyle = 1;

// The rows of a slider with its edit, from the top of the dialog.
void AddSliderRow(std::vector<DlgItemTemplate>& items, const char* label, UINT editId, UINT sliderId, int top)
{
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 80, top + 10}, label, WS_VISIBLE});
    items.push_back({editId, DlgItemKind::Edit, {150, top, 180, top + 12}, ""});
    items.push_back({sliderId, DlgItemKind::Placeholder, {7, top + 13, 180, top + 27}, ""});
}

void AddPreviewRows(std::vector<DlgItemTemplate>& items, int top)
{
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 40, top + 10}, "Preview:", WS_VISIBLE});
    items.push_back({CModifySelectionDlgBase::IDC_PREVIEW_STYLE, DlgItemKind::DropDownList, {42, top, 120, top + 12}, ""});
    items.push_back({CModifySelectionDlgBase::IDC_OPTIONS, DlgItemKind::PushButton, {124, top, 180, top + 13}, "Options"});
    // OK and Cancel stand in the right-hand column at fixed heights; top moves only the preview
    // row.
    items.push_back({IDOK, DlgItemKind::DefPushButton, {190, 7, 240, 21}, "OK"});
    items.push_back({IDCANCEL, DlgItemKind::PushButton, {190, 25, 240, 39}, "Cancel"});
}

} // namespace

// EN_CHANGE is missing here because the edits differ from dialog to dialog; OnCommand finds them
// through m_pairs.
BEGIN_MESSAGE_MAP(CModifySelectionDlgBase, CLXBaseDialog)
    ON_MESSAGE(WM_HSCROLL, &CModifySelectionDlgBase::OnHScroll)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &CModifySelectionDlgBase::OnWorkerNotice)
    ON_WM_TIMER(&CModifySelectionDlgBase::OnTimer)
    ON_CONTROL(CBN_SELCHANGE, CModifySelectionDlgBase::IDC_PREVIEW_STYLE, &CModifySelectionDlgBase::OnPreviewStyle)
    ON_CONTROL(BN_CLICKED, CModifySelectionDlgBase::IDC_OPTIONS, &CModifySelectionDlgBase::OnOptions)
END_MESSAGE_MAP()

CModifySelectionDlgBase::CModifySelectionDlgBase(UINT templateId, CTavrinDoc* document, CTavrinView* view)
    : CLXBaseDialog(templateId), m_document(document), m_view(view), m_notify(*this)
{
}

CModifySelectionDlgBase::~CModifySelectionDlgBase()
{
    // The preview goes first, which ends its workers while m_notify, where they send their
    // notices, still exists. Then the view returns to the marquee, mode 0.
    m_preview.reset();
    if (m_view) m_view->SetSelectionDisplayMode(0);
}

UINT CModifySelectionDlgBase::GetPositionSectionId() const { return ModifySelectionStrings::IDS_SECTION; }

void CModifySelectionDlgBase::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    for (const Pair& pair : m_pairs) pair.control->DDX_SliderEdit(pDX, pair.editId, pair.sliderId);
}

BOOL CModifySelectionDlgBase::OnInitDialog()
{
    // As in MFC, the base OnInitDialog fills the controls through DoDataExchange, so the ranges
    // and starting values must be set before it. m_loading keeps the change notices of that
    // filling from counting as typing.
    for (const Pair& pair : m_pairs) pair.control->SetRange(pair.minimum, pair.maximum, *pair.value, 1, 0);
    m_loading = true;
    CLXBaseDialog::OnInitDialog();
    m_loading = false;
    if (m_document) m_preview = std::make_unique<CModifySelectionPreview>(*m_document, &m_notify);
    if (auto* styles = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREVIEW_STYLE))) {
        // The mode is stored with its text, so OnPreviewStyle reads the mode itself and not the
        // row.
        for (size_t i = 0; i < std::size(kPreviewStyles); ++i)
            styles->SetItemData(styles->AddString(OCResString(kPreviewStyles[i], ModifySelectionStrings::Module()).str()), i);
        styles->SetCurSel(0);
    }
    // The list starts on the marquee, and the options concern only the overlay.
    if (CWnd* options = GetDlgItem(IDC_OPTIONS)) options->GetWidget()->setEnabled(false);
    // The amounts may start above zero, so the first preview does not wait for a change.
    if (m_preview) m_preview->Start(MakeOperation());
    return true;
}

// The message's arguments are ignored: each slider is asked for its value, and those that differ
// are found by comparison. A scroll that changes nothing leaves a running timer alone, so it does
// not put off the preview.
LRESULT CModifySelectionDlgBase::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    bool changed = false;
    for (const Pair& pair : m_pairs) {
        const int value = int(pair.control->UpdateFromSlider());
        changed = changed || value != *pair.value;
        *pair.value = value;
    }
    if (changed) {
        RestartTimer();
        UpdateData(false);
    }
    return 0;
}

bool CModifySelectionDlgBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    // Only notices from an edit in m_pairs, outside loading, are handled here; the rest go on to
    // the base class.
    if (HIWORD(DWORD(wParam)) == EN_CHANGE && !m_loading)
        for (const Pair& pair : m_pairs)
            if (pair.editId == id) {
                UpdateData(true);
                *pair.value = int(pair.control->UpdateFromEdit());
                RestartTimer();
                return true;
            }
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

void CModifySelectionDlgBase::RestartTimer()
{
    // Starting over gives the full delay after the last change: changes at 0 and 300 ms preview
    // once, at 800 ms.
    KillTimer(kPreviewTimer);
    SetTimer(kPreviewTimer, kPreviewDelayMs);
}

void CModifySelectionDlgBase::OnTimer(UINT_PTR id)
{
    if (id == kPreviewTimer) OnPreviewTimer();
}

void CModifySelectionDlgBase::OnPreviewTimer()
{
    // A window timer repeats until it is killed, so this makes it fire once for each pause.
    KillTimer(kPreviewTimer);
    // Writing the values into the edits raises EN_CHANGE. Without the flag, OnCommand would
    // restart the timer and the preview would run again after each delay with nothing changed.
    m_loading = true;
    UpdateData(false);
    m_loading = false;
    if (m_preview) m_preview->Start(MakeOperation());
}

LRESULT CModifySelectionDlgBase::OnWorkerNotice(WPARAM code, LPARAM worker)
{
    // The worker is passed on as a bare value; the preview looks it up among its own before using
    // it, so a late notice does no harm.
    if (code == OCWorkerThread::kResultReady && m_preview) m_preview->OnResultReady(worker);
    return 0;
}

void CModifySelectionDlgBase::OnPreviewStyle()
{
    auto* styles = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREVIEW_STYLE));
    // With no list or no row chosen the mode falls back to 0, the marquee.
    const int mode = styles && styles->GetCurSel() >= 0 ? int(styles->GetItemData(styles->GetCurSel())) : 0;
    if (m_view) m_view->SetSelectionDisplayMode(mode);
    if (CWnd* options = GetDlgItem(IDC_OPTIONS)) options->GetWidget()->setEnabled(mode == kOverlayStyle);
}

void CModifySelectionDlgBase::OnOptions()
{
    const auto& dialog = GetSelectionCommandHooks().paintToSelectOptionsDialog;
    // With no options dialog registered the button does nothing.
    if (!dialog) return;
    CPreferences& prefs = GetPreferences();
    PaintToSelectOptions options{prefs.GetPaintToSelectMode(), prefs.GetPaintToSelectOpacity(), prefs.GetPaintToSelectColour()};
    // The dialog edits a copy, so the preferences change only when it is accepted; the view is
    // then redrawn to show them.
    if (!dialog(options)) return;
    prefs.SetPaintToSelectMode(options.mode);
    prefs.SetPaintToSelectOpacity(options.opacity);
    prefs.SetPaintToSelectColour(options.colour);
    if (m_view) m_view->InvalidateDocRect(nullptr, false);
}

void CModifySelectionDlgBase::OnOK()
{
    // The timer stops first so that no preview starts after Close. Close puts the saved selection
    // back before the dialog ends, because the command applies the amounts itself: a feather of 5
    // left in the document would be feathered by 5 again.
    KillTimer(kPreviewTimer);
    if (m_preview) m_preview->Close();
    CLXBaseDialog::OnOK();
}

void CModifySelectionDlgBase::OnCancel()
{
    KillTimer(kPreviewTimer);
    // Cancel needs the same order, to leave the selection as it was found.
    if (m_preview) m_preview->Close();
    CLXBaseDialog::OnCancel();
}

CModifySelectionDlg::CModifySelectionDlg(CTavrinDoc* document, CTavrinView* view)
    : CModifySelectionDlgBase(IDD, document, view)
{
    // Each pair points at members of this object, so the handlers write straight into m_feather,
    // m_smooth and m_expand, and the dialog must stay where it was built.
    m_pairs = {{&m_featherPair, IDC_FEATHER, IDC_FEATHER_SLIDER, &m_feather, 0, 250},
               {&m_smoothPair, IDC_SMOOTH, IDC_SMOOTH_SLIDER, &m_smooth, 0, 100},
               {&m_expandPair, IDC_EXPAND, IDC_EXPAND_SLIDER, &m_expand, -100, 100}};
}

void CModifySelectionDlg::InstallTemplates()
{
    std::vector<DlgItemTemplate> items;
    // Each row is 27 units high and starts 32 below the one before: 7, 39, 71.
    AddSliderRow(items, "Feather:", IDC_FEATHER, IDC_FEATHER_SLIDER, 7);
    AddSliderRow(items, "Smooth:", IDC_SMOOTH, IDC_SMOOTH_SLIDER, 39);
    AddSliderRow(items, "Contract/Expand:", IDC_EXPAND, IDC_EXPAND_SLIDER, 71);
    AddPreviewRows(items, 105);
    InstallDialogTemplate(IDD, {"Modify Selection", {247, 125}, std::move(items)});
}

std::unique_ptr<RgnOp> CModifySelectionDlg::MakeOperation() const
{
    return MakeModifySelectionOp(m_feather, m_smooth, m_expand);
}

CNumPixelsDlg::CNumPixelsDlg(CTavrinDoc* document, CTavrinView* view) : CModifySelectionDlgBase(IDD, document, view)
{
    m_pairs = {{&m_amountPair, IDC_AMOUNT, IDC_AMOUNT_SLIDER, &m_amount, 0, 100}};
}

void CNumPixelsDlg::InstallTemplates()
{
    std::vector<DlgItemTemplate> items;
    items.push_back({IDC_LABEL, DlgItemKind::Static, {7, 9, 140, 17}, "&Number of pixels:", WS_VISIBLE});
    items.push_back({IDC_AMOUNT, DlgItemKind::Edit, {150, 7, 180, 19}, ""});
    items.push_back({IDC_AMOUNT_SLIDER, DlgItemKind::Placeholder, {7, 20, 180, 34}, ""});
    AddPreviewRows(items, 41);
    InstallDialogTemplate(IDD, {"Number of pixels", {247, 61}, std::move(items)});
}

BOOL CNumPixelsDlg::OnInitDialog()
{
    // The caller sets the limits after construction, so they replace the constructor's 0 to 100
    // here, before the base class gives them to the slider. Setting them once the dialog is open
    // has no effect on it.
    m_pairs.front().minimum = m_minimum;
    m_pairs.front().maximum = m_maximum;
    CModifySelectionDlgBase::OnInitDialog();
    // An empty caption or label keeps the template's text.
    if (!m_caption.empty()) setWindowTitle(QString::fromStdString(m_caption));
    if (!m_label.empty()) SetDlgItemText(IDC_LABEL, m_label);
    return true;
}

std::unique_ptr<RgnOp> CNumPixelsDlg::MakeOperation() const { return MakeNumPixelsOp(m_kind, m_amount); }

namespace {

bool RunNumPixelsDialog(NumPixelsRequest& request)
{
    CNumPixelsDlg dialog(request.document, GetActiveView());
    dialog.m_caption = request.title;
    dialog.m_label = request.valueLabel;
    dialog.m_amount = request.value;
    dialog.m_minimum = request.minimum;
    dialog.m_maximum = request.maximum;
    dialog.m_kind = request.previewKind;
    // The request keeps its old value unless the user chose OK.
    if (dialog.DoModal() != IDOK) return false;
    request.value = dialog.m_amount;
    return true;
}

bool RunModifySelectionDialog(ModifySelectionRequest& request)
{
    // The dialog works on its own copies of the three amounts, and they go back together or not at
    // all.
    CModifySelectionDlg dialog(request.document, GetActiveView());
    dialog.m_feather = request.feather;
    dialog.m_smooth = request.smooth;
    dialog.m_expand = request.expand;
    if (dialog.DoModal() != IDOK) return false;
    request.feather = dialog.m_feather;
    request.smooth = dialog.m_smooth;
    request.expand = dialog.m_expand;
    return true;
}

} // namespace

void RegisterModifySelectionDialogs()
{
    // The templates are installed before the hooks are set, so a command that finds a hook also
    // finds its dialog's template.
    CModifySelectionDlg::InstallTemplates();
    CNumPixelsDlg::InstallTemplates();
    GetSelectionCommandHooks().numPixelsDialog = RunNumPixelsDialog;
    GetSelectionCommandHooks().modifySelectionDialog = RunModifySelectionDialog;
    RegisterPaintToSelectOptionsDialog();
}
