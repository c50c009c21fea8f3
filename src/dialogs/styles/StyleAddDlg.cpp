/*
 * Edits a style's name, scale and shape in m_style, a copy the caller takes back only after OK. A
 * shape click renders the thumbnails at once, while typing or dragging the scale starts a timer
 * that is restarted by each further change, so rendering waits for a pause. When it fires, the
 * controls are read, the scale is applied if it differs, and the controls are refreshed. The
 * m_loading flag is set around each refresh, so that the dialog's own writes to the scale edit do
 * not start the timer again.
 */
#include "src/dialogs/styles/StyleAddDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/GalleryPainterCanvas.h"
#include "src/galleries/styles/StyleManager.h"

#include <QPainter>

#include <cmath>

namespace {

// The edit and the slider have separate timers, because OnTimer must know which of the two holds
// the newest value.
constexpr UINT_PTR kStyleEditTimer = 1;
constexpr UINT_PTR kStyleSliderTimer = 2;
constexpr UINT kStyleRenderDelayMs = 500;

bool RunStyleAddDialog(CStyleItem& style)
{
    CStyleAddDlg dialog;
    // Works on a copy, so after Cancel the caller's style is unchanged.
    dialog.m_style.AssignStyle(style);
    if (dialog.DoModal() != IDOK) return false;
    style.AssignStyle(dialog.m_style);
    return true;
}

} // namespace

void CStylePreviewWnd::SetBitmap(Kernel::CPtr<LockedBitmap> bitmap)
{
    m_bitmap = std::move(bitmap);
    update();
}

void CStylePreviewWnd::paintEvent(QPaintEvent*)
{
    // Nothing is drawn until a render has delivered pixels.
    if (!m_bitmap || !m_bitmap->HasPixels()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), CGalleryPainterCanvas::ToImage(*m_bitmap));
}

BEGIN_MESSAGE_MAP(CStyleAddDlg, CLXBaseDialog)
    ON_MESSAGE(WM_HSCROLL, &CStyleAddDlg::OnHScroll)
    ON_WM_TIMER(&CStyleAddDlg::OnTimer)
    ON_CONTROL(BN_CLICKED, CStyleAddDlg::IDC_RECTANGLE, &CStyleAddDlg::OnShape)
    ON_CONTROL(BN_CLICKED, CStyleAddDlg::IDC_TEXT, &CStyleAddDlg::OnShape)
END_MESSAGE_MAP()

CStyleAddDlg::CStyleAddDlg() : CLXBaseDialog(IDD) {}

void CStyleAddDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Instant Effect", {200, 110},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "&Name:", WS_VISIBLE},
         {IDC_NAME, DlgItemKind::Edit, {45, 7, 135, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 40, 35}, "&Scale:", WS_VISIBLE},
         {IDC_SCALE_SLIDER, DlgItemKind::Placeholder, {45, 24, 105, 38}, ""},
         {IDC_SCALE, DlgItemKind::Edit, {108, 25, 128, 37}, ""},
         {0xFFFF, DlgItemKind::Static, {130, 27, 138, 35}, "%", WS_VISIBLE},
         {IDC_RECTANGLE, DlgItemKind::RadioButton, {7, 46, 70, 56}, "&Rectangle"},
         {IDC_TEXT, DlgItemKind::RadioButton, {7, 60, 70, 70}, "&Text"},
         {0xFFFF, DlgItemKind::GroupBox, {75, 42, 135, 102}, "Preview"},
         {IDC_PREVIEW, DlgItemKind::Placeholder, {81, 52, 129, 96}, ""},
         {IDOK, DlgItemKind::DefPushButton, {143, 7, 193, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {143, 25, 193, 39}, "Cancel"}}});
}

void CStyleAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_scale.DDX_SliderEdit(pDX, IDC_SCALE, IDC_SCALE_SLIDER);
    // The name starts as the current one, so storing it again is harmless when the controls are
    // being filled. When they are read, DDX_Text replaces it with the typed text.
    std::string name = m_style.GetName();
    DDX_Text(pDX, IDC_NAME, name);
    m_style.SetName(name);
    const UINT radios[] = {IDC_RECTANGLE, IDC_TEXT};
    for (int shape = 0; shape < 2; ++shape)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(radios[shape]))) {
            if (!pDX->m_bSaveAndValidate)
                radio->SetCheck(shape == m_style.GetShape() ? BST_CHECKED : BST_UNCHECKED);
            else if (radio->GetCheck() == BST_CHECKED)
                m_style.SetShape(shape);
        }
}

BOOL CStyleAddDlg::OnInitDialog()
{
    // The style keeps a factor and the controls show percent: 2.5 becomes 250. The range must be
    // set before the base class fills the controls from m_scale.
    m_scale.SetRange(100, 1000, m_style.GetScale() * 100, 1, 0);
    m_loading = true;
    CLXBaseDialog::OnInitDialog();
    m_loading = false;
    m_preview = new CStylePreviewWnd(this);
    SubclassDlgItem(IDC_PREVIEW, *m_preview);
    const QRect place = m_preview->geometry();
    const int side = CStyleItem::kLargeIconSide;
    // Centres a square of the large icon's size on the placeholder, so the bitmap, drawn from the
    // top-left corner, fills the window exactly.
    m_preview->setGeometry(place.center().x() - side / 2, place.center().y() - side / 2, side, side);
    if (auto* name = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
        name->SetSel(0, -1);
        name->SetFocus();
    }
    Rerender();
    // False tells the dialog that the focus was already set, here to the name with its text
    // selected.
    return false;
}

void CStyleAddDlg::Rerender()
{
    // Must come before GetLargeIcon, which would otherwise give the icon of the previous settings.
    m_style.RenderThumbnails();
    if (m_preview) m_preview->SetBitmap(m_style.GetLargeIcon());
}

void CStyleAddDlg::OnShape()
{
    UpdateData(true);
    Rerender();
}

LRESULT CStyleAddDlg::OnHScroll(WPARAM, LPARAM)
{
    // Reads the controls first, so a name typed meanwhile is not overwritten by the
    // UpdateData(false) below.
    UpdateData(true);
    KillTimer(kStyleSliderTimer);
    m_scale.UpdateFromSlider();
    SetTimer(kStyleSliderTimer, kStyleRenderDelayMs);
    m_loading = true;
    UpdateData(false);
    m_loading = false;
    return 0;
}

bool CStyleAddDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Each keystroke restarts the 500 ms wait: typing 2, 5, 0 quickly renders once, for 250.
    // Changes made while m_loading is set pass on to the base class.
    if (LOWORD(DWORD(wParam)) == IDC_SCALE && HIWORD(DWORD(wParam)) == EN_CHANGE && !m_loading) {
        KillTimer(kStyleEditTimer);
        SetTimer(kStyleEditTimer, kStyleRenderDelayMs);
        return true;
    }
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

void CStyleAddDlg::OnTimer(UINT_PTR id)
{
    if (id != kStyleEditTimer && id != kStyleSliderTimer) return;
    // A timer repeats until it is killed, so this makes it fire once per pause.
    KillTimer(id);
    UpdateData(true);
    // For the slider this was done in OnHScroll already, so only typed text still has to be taken
    // over.
    if (id == kStyleEditTimer) m_scale.UpdateFromEdit();
    ApplyScale();
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

void CStyleAddDlg::ApplyScale()
{
    const double scale = m_scale.GetValue() / 100;
    // Compares with a tolerance, since dividing by 100 is not exact, and skips the render when the
    // scale is unchanged.
    if (std::abs(scale - m_style.GetScale()) <= 1e-6) return;
    m_style.SetScale(scale);
    Rerender();
}

void RegisterStyleAddDialog()
{
    CStyleAddDlg::InstallTemplate();
    GetStyleGalleryHooks().styleDialog = RunStyleAddDialog;
}
