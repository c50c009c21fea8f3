/*
 * Runs the layer options dialog between a copy-in and a copy-back of the caller's choice. The hook
 * set in RegisterLayerOptionsDialog fills the public members, runs the dialog modally and reads
 * the members back only after OK. While it is open, edits to blend mode, opacity and ranges
 * restart one shared timer, and its expiry hands the current values to m_preview. Both OnOK and
 * OnCancel stop that timer before putting the layer's saved values back, so a late tick cannot
 * apply the preview again.
 */
#include "src/dialogs/layeroptions/LayerOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/Notify.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/BlendRangeSlider.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

namespace {
constexpr int kOpacityUnit = 12; // whole numbers
// Compared with the code of a WM_NOTIFY header; OnNotifyMessage ignores every other code.
constexpr UINT kRangeSliderMoved = 1;
constexpr COLORREF kRampStart = 0x000000;
} // namespace

BEGIN_MESSAGE_MAP(CLayerOptionsDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CLayerOptionsDlg::IDC_CHANNEL, &CLayerOptionsDlg::OnChannelChanged)
    ON_CONTROL(CBN_SELCHANGE, CLayerOptionsDlg::IDC_BLEND_MODE, &CLayerOptionsDlg::OnBlendModeChanged)
    ON_CONTROL(EN_VALUECHANGED, CLayerOptionsDlg::IDC_OPACITY, &CLayerOptionsDlg::OnOpacityChanged)
    ON_CONTROL(BN_CLICKED, CLayerOptionsDlg::IDC_PREVIEW, &CLayerOptionsDlg::OnPreviewClicked)
    ON_MESSAGE(WM_NOTIFY, &CLayerOptionsDlg::OnNotifyMessage)
    ON_WM_TIMER(&CLayerOptionsDlg::OnTimer)
END_MESSAGE_MAP()

CLayerOptionsDlg::CLayerOptionsDlg(CTavrinDoc* document, int kind, bool previewAllowed, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_document(document), m_kind(kind), m_previewAllowed(previewAllowed),
      m_preview(document, previewAllowed)
{
}

// Covers a dialog destroyed without going through OnOK or OnCancel, which stop the timer
// themselves.
CLayerOptionsDlg::~CLayerOptionsDlg() { KillTimer(kPreviewTimer); }

void CLayerOptionsDlg::InstallTemplate()
{
    // The Placeholder items and the two bar statics only reserve rectangles: OnInitDialog creates
    // the real combo, sliders and scale bars over them, so moving an item here moves its control.
    // Labels share the id 0xFFFF because no code looks them up.
    InstallDialogTemplate(IDD, {"Layer Properties", {250, 196},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "&Name", WS_VISIBLE},
         {IDC_NAME, DlgItemKind::Edit, {55, 7, 185, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 50, 35}, "&Blend mode", WS_VISIBLE},
         {IDC_BLEND_MODE, DlgItemKind::Placeholder, {55, 25, 185, 37}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 45, 50, 53}, "&Opacity", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {55, 43, 95, 55}, ""},
         {IDC_OPACITY_SPIN, DlgItemKind::Spin, {95, 43, 105, 55}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 62, 185, 170}, "Blend Ranges"},
         {0xFFFF, DlgItemKind::Static, {13, 76, 50, 84}, "&Channel:", WS_VISIBLE},
         {IDC_CHANNEL, DlgItemKind::DropDownList, {55, 74, 120, 86}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 92, 80, 100}, "This layer:", WS_VISIBLE},
         {IDC_THIS_TEXT, DlgItemKind::Static, {85, 92, 179, 100}, "", WS_VISIBLE},
         {IDC_THIS_BAR, DlgItemKind::Static, {13, 102, 179, 108}, "", 0},
         {IDC_THIS_LAYER, DlgItemKind::Placeholder, {13, 108, 179, 122}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 128, 80, 136}, "Underlying:", WS_VISIBLE},
         {IDC_UNDERLYING_TEXT, DlgItemKind::Static, {85, 128, 179, 136}, "", WS_VISIBLE},
         {IDC_UNDERLYING_BAR, DlgItemKind::Static, {13, 138, 179, 144}, "", 0},
         {IDC_UNDERLYING, DlgItemKind::Placeholder, {13, 144, 179, 158}, ""},
         {IDC_PREVIEW, DlgItemKind::CheckBox, {7, 176, 80, 186}, "&Preview"},
         {IDOK, DlgItemKind::DefPushButton, {193, 7, 243, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {193, 25, 243, 39}, "Cancel"}}});
}

// Carries only the name and the opacity. Blend mode and ranges are copied by their own handlers,
// so UpdateData does not refresh them.
void CLayerOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    m_opacityEdit.DDX_Int(pDX, IDC_OPACITY, m_opacity, kOpacityUnit, 0);
    // An opacity outside 0 to 100 fails the exchange, which makes OnOK return early.
    m_opacityEdit.DDV_MinMax(pDX, m_opacity, 0, 100);
}

BOOL CLayerOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (CWnd* preview = GetDlgItem(IDC_PREVIEW)) {
        preview->GetWidget()->setVisible(m_previewAllowed);
        // Starts ticked, so the first change is previewed without a click. A hidden box is ticked
        // too, which is why OnPreviewTimer tests m_previewAllowed as well.
        if (auto* box = dynamic_cast<CButton*>(preview)) box->SetCheck(BST_CHECKED);
    }
    const CLayer* current = m_document ? m_document->GetActiveLayer() : nullptr;
    m_blendModes = new CBlendModeCb(this);
    m_blendModes->SetShowPaintModes(false);
    m_blendModes->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    m_blendModes->SetShowCrossfade(m_kind == LayerOptionsChoice::NewGroup || (current && current->IsGroup()));
    m_blendModes->SetColourMode(m_document ? m_document->GetColourMode() : 0);
    m_blendModes->SelectBlendMode(m_blendMode);

    if (auto* channels = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) {
        // The position in this list becomes m_channel, which also picks the bar colour and the
        // range, so the order must match LayerOptions::ChannelColour. With no document, mode 0 is
        // assumed and four channels are listed.
        for (const std::string& channel : LayerOptions::Channels(m_document ? m_document->GetColourMode() : 0))
            channels->AddString(channel);
        channels->SetCurSel(m_channel);
    }
    const UINT sliderIds[2] = {IDC_THIS_LAYER, IDC_UNDERLYING};
    const UINT barIds[2] = {IDC_THIS_BAR, IDC_UNDERLYING_BAR};
    for (int i = 0; i < 2; ++i) {
        m_sliders[i] = new CBlendRangeSlider(this);
        m_sliders[i]->CreateFromPlaceholder(*this, sliderIds[i]);
        m_bars[i] = new OUIHistogramScaleBar(kRampStart, 0xFFFFFF, false, this);
        if (CWnd* place = GetDlgItem(barIds[i])) m_bars[i]->setGeometry(place->GetWidget()->geometry());
        m_bars[i]->show();
    }
    // Fills the bars, sliders and range texts for the starting channel. It must follow the loop
    // above, because it uses both pointer arrays without null checks.
    OnChannelChanged();
    if (CWnd* name = GetDlgItem(IDC_NAME)) {
        if (auto* edit = dynamic_cast<QLineEdit*>(name->GetWidget())) edit->selectAll();
        name->GetWidget()->setFocus();
    }
    return false; // the focus is set
}

void CLayerOptionsDlg::OnChannelChanged()
{
    // With nothing selected the index is negative and the previous channel stays in force.
    if (const auto* channels = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_CHANNEL)); channels && channels->GetCurSel() >= 0)
        m_channel = channels->GetCurSel();
    const COLORREF colour = LayerOptions::ChannelColour(m_channel);
    for (int i = 0; i < 2; ++i) {
        m_bars[i]->SetColours(kRampStart, colour, false);
        m_bars[i]->update();
        // Index 0 of each pair is this layer and index 1 the underlying layers. With channel 2,
        // both bars run from black to green and each slider gets its own green range.
        const CBlendRanges::Range& range = m_blendRanges.GetRange(LayerOptions::RangeIndex(m_channel, i == 1));
        m_sliders[i]->SetValues(range.blackLow, range.blackHigh, range.whiteLow, range.whiteHigh);
    }
    ShowRanges();
}

void CLayerOptionsDlg::ShowRanges()
{
    const UINT textIds[2] = {IDC_THIS_TEXT, IDC_UNDERLYING_TEXT};
    for (int i = 0; i < 2; ++i)
        if (CWnd* text = GetDlgItem(textIds[i]))
            text->SetWindowText(LayerOptions::RangeText(m_blendRanges.GetRange(LayerOptions::RangeIndex(m_channel, i == 1))));
}

LRESULT CLayerOptionsDlg::OnNotifyMessage(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->code != kRangeSliderMoved) return 0;
    for (int i = 0; i < 2; ++i) {
        // The sender's pointer tells which of the two sliders moved, and so which range of the
        // current channel is replaced. All four values are read again, whichever handle moved.
        if (header->hwndFrom != m_sliders[i]) continue;
        const CBlendRanges::Range range{m_sliders[i]->GetValue(0), m_sliders[i]->GetValue(1), m_sliders[i]->GetValue(2),
                                        m_sliders[i]->GetValue(3)};
        m_blendRanges.SetRange(LayerOptions::RangeIndex(m_channel, i == 1), range);
        ShowRanges();
        RestartPreviewTimer();
    }
    return 0;
}

void CLayerOptionsDlg::OnBlendModeChanged()
{
    m_blendMode = m_blendModes->GetSelectedBlendMode();
    RestartPreviewTimer();
}

void CLayerOptionsDlg::OnOpacityChanged()
{
    UpdateData(true);
    RestartPreviewTimer();
}

// Dropping the pending timer first merges a burst of edits into one preview. Changes at 0, 200 and
// 400 ms give a single update at about 900 ms.
void CLayerOptionsDlg::RestartPreviewTimer()
{
    KillTimer(kPreviewTimer);
    SetTimer(kPreviewTimer, kPreviewDelayMs);
}

void CLayerOptionsDlg::OnTimer(UINT_PTR id)
{
    if (id == kPreviewTimer) OnPreviewTimer();
}

// Skips the delay, so ticking shows the values at once and unticking puts the saved ones back at
// once.
void CLayerOptionsDlg::OnPreviewClicked() { OnPreviewTimer(); }

bool CLayerOptionsDlg::IsPreviewTicked() const
{
    const auto* box = dynamic_cast<const CButton*>(GetDlgItem(IDC_PREVIEW));
    return box && box->GetCheck() == BST_CHECKED;
}

void CLayerOptionsDlg::OnPreviewTimer()
{
    // A window timer repeats until killed, so this makes it fire once per change. It also drops a
    // pending tick when the call comes from the check box.
    KillTimer(kPreviewTimer);
    if (!m_previewAllowed || !m_preview.GetLayer()) return;
    UpdateData(true);
    m_preview.Show(IsPreviewTicked(), m_blendMode, m_opacity, m_blendRanges);
}

void CLayerOptionsDlg::OnOK()
{
    // A failed exchange leaves the dialog open, with the preview and its timer untouched.
    if (!UpdateData(true)) return;
    m_blendMode = m_blendModes->GetSelectedBlendMode();
    KillTimer(kPreviewTimer);
    // Puts the saved values back without updating the views, whereas OnCancel asks for an update
    // so that the views drop the preview.
    m_preview.Restore(false);
    CLXBaseDialog::OnOK();
}

void CLayerOptionsDlg::OnCancel()
{
    KillTimer(kPreviewTimer);
    m_preview.Restore(true);
    CLXBaseDialog::OnCancel();
}

void RegisterLayerOptionsDialog()
{
    CLayerOptionsDlg::InstallTemplate();
    GetLayerCommandHooks().layerOptionsDialog = [](LayerOptionsChoice& choice) {
        CLayerOptionsDlg dialog(choice.document, choice.kind, choice.previewAllowed);
        dialog.m_name = choice.name;
        dialog.m_blendMode = choice.blendMode;
        dialog.m_opacity = choice.opacity;
        // The members must be set before DoModal, since OnInitDialog loads the controls from them.
        dialog.m_blendRanges = choice.blendRanges;
        // Any result other than IDOK leaves the caller's choice unchanged.
        if (dialog.DoModal() != IDOK) return false;
        choice.name = dialog.m_name;
        choice.blendMode = dialog.m_blendMode;
        choice.opacity = dialog.m_opacity;
        choice.blendRanges = dialog.m_blendRanges;
        return true;
    };
}
