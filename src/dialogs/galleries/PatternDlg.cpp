/*
 * Lets the user pick a pattern from the gallery and shows the pick in a swatch while the chooser
 * is still open. A click on the swatch runs the chooser modally with the swatch as its window to
 * notify. When SetPattern changes the pattern in the visible chooser, the swatch fetches it and
 * tells its own parent. Cancel takes the same path with the pattern the dialog opened with. The
 * combo box and the gallery window follow each other's category, with the box's signals blocked
 * when the gallery leads.
 */
#include "src/dialogs/galleries/PatternDlg.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/dialogs/galleries/GalleryDialogPlacement.h"
#include "src/dialogs/galleries/GalleryPainterCanvas.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr const char* kPatternDlgSection = "Preferences\\PatternDlg";
constexpr int kPatternRectColour = 1000;

} // namespace

CPatternGalleryWnd::CPatternGalleryWnd(QWidget* parent) : CGalleryWnd(GetPatternManager(), true, parent) {}

BEGIN_MESSAGE_MAP(CPatternDlg, CLXBaseDialog)
    ON_CONTROL(CGalleryWnd::kItemChosen, CPatternDlg::IDC_GALLERY, &CPatternDlg::OnItemSelected)
    ON_CONTROL(CGalleryWnd::kGroupChanged, CPatternDlg::IDC_GALLERY, &CPatternDlg::OnGalleryGroupChanged)
    ON_CONTROL(BN_CLICKED, CPatternDlg::IDC_MENU, &CPatternDlg::OnMenuButton)
    ON_CONTROL(CBN_SELCHANGE, CPatternDlg::IDC_GROUPS, &CPatternDlg::OnGroupSelected)
END_MESSAGE_MAP()

CPatternDlg::CPatternDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

// Covers a dialog destroyed without OK or Cancel. After either of them m_observing is already
// false, so the observer is not removed twice.
CPatternDlg::~CPatternDlg() { Finish(); }

void CPatternDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Patterns", {265, 159},
                                {{IDC_GROUPS, DlgItemKind::DropDownList, {7, 7, 183, 19}, ""},
                                 {IDC_MENU, DlgItemKind::PushButton, {188, 7, 200, 19}, ">"},
                                 {IDC_GALLERY, DlgItemKind::Placeholder, {7, 25, 202, 152}, ""},
                                 {IDOK, DlgItemKind::DefPushButton, {208, 7, 258, 21}, "OK"},
                                 {IDCANCEL, DlgItemKind::PushButton, {208, 25, 258, 39}, "Cancel"}}});
}

BOOL CPatternDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // Taken before RestorePlacement can change the size: resizeEvent measures growth from it, and
    // it becomes the minimum size below.
    m_initialSize = size();
    GetPatternManager().AddObserver(this);
    m_observing = true;
    m_gallery = new CPatternGalleryWnd(this);
    m_gallery->CreateFromPlaceholder(*this, IDC_GALLERY);
    m_initialGallery = m_gallery->geometry();
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL)})
        if (CWnd* button = GetDlgItem(id)) m_rightAnchored.emplace_back(button->GetWidget(), button->GetWidget()->geometry());
    // The pattern handed over before the dialog ran, kept for OnCancel.
    m_initialPattern = m_pattern;
    FillGroups();
    RestorePlacement();
    setMinimumSize(m_initialSize);
    return true;
}

CComboBox* CPatternDlg::Groups() const { return dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS)); }

void CPatternDlg::FillGroups()
{
    if (m_gallery) FillGalleryCategories(Groups(), *m_gallery);
}

void CPatternDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (CComboBox* groups = Groups(); groups && group < groups->GetCount()) {
        // Removing the current row makes the box pick another one; with its signals blocked that
        // is not mistaken for a choice by the user.
        const QSignalBlocker quiet(groups);
        groups->removeItem(group);
    }
}

void CPatternDlg::SetPattern(Kernel::CPtr<LockedBitmap> pattern)
{
    // An unchanged pattern ends here, so Cancel sends nothing when no other pattern was picked.
    if (pattern == m_pattern) return;
    m_pattern = std::move(pattern);
    // The visibility test keeps the swatch from hearing about the pattern it hands over itself
    // before DoModal.
    if (m_notify && isVisible()) m_notify->SendMessage(WM_PATTERN_CHANGED, 0, 0);
}

void CPatternDlg::OnItemSelected()
{
    auto* item = dynamic_cast<CPatternItem*>(m_gallery->GetSelectedItem());
    // With no selection, or with an item that is no CPatternItem, the current pattern becomes
    // null.
    SetPattern(item ? item->GetBitmap() : nullptr);
}

void CPatternDlg::OnMenuButton() { m_gallery->ShowContextMenu(QCursor::pos()); }

void CPatternDlg::OnGroupSelected()
{
    if (CComboBox* groups = Groups()) m_gallery->SelectGroup(groups->GetCurSel());
}

void CPatternDlg::OnGalleryGroupChanged()
{
    if (CComboBox* groups = Groups(); groups && m_gallery) {
        const QSignalBlocker quiet(groups);
        groups->SetCurSel(m_gallery->GetShownGroup());
    }
}

void CPatternDlg::OnOK()
{
    SavePlacement();
    Finish();
    CLXBaseDialog::OnOK();
}

void CPatternDlg::OnCancel()
{
    // Has to come before the base class closes the dialog: SetPattern notifies only while it is
    // visible, and the swatch would otherwise keep the last pattern tried.
    SetPattern(m_initialPattern);
    SavePlacement();
    Finish();
    CLXBaseDialog::OnCancel();
}

void CPatternDlg::Finish()
{
    // The gallery window goes with the dialog and lets its category go then.
    if (m_observing) GetPatternManager().RemoveObserver(this);
    m_observing = false;
}

void CPatternDlg::resizeEvent(QResizeEvent* event)
{
    CLXBaseDialog::resizeEvent(event);
    // A resize can arrive before OnInitDialog has built the gallery and recorded its geometry.
    if (!m_gallery || m_initialSize.isEmpty()) return;
    // The gallery grows with the dialog; the buttons keep to the right edge.
    const int dx = width() - m_initialSize.width(), dy = height() - m_initialSize.height();
    // Both offsets count from the initial layout, not from the last resize, so nothing adds up
    // over many events. In a dialog 60 pixels wider and 40 higher than at first, the gallery gains
    // 60 by 40 and the buttons move 60 to the right at their old height.
    m_gallery->setGeometry(m_initialGallery.adjusted(0, 0, dx, dy));
    for (const auto& [button, initial] : m_rightAnchored) button->move(initial.topLeft() + QPoint(dx, 0));
}

void CPatternDlg::SavePlacement() const { SaveDialogPlacement(*this, kPatternDlgSection); }

void CPatternDlg::RestorePlacement() { RestoreDialogPlacement(*this, kPatternDlgSection, m_initialSize); }

BEGIN_MESSAGE_MAP(CPatternRect, CWnd)
    ON_MESSAGE(WM_PATTERN_CHANGED, &CPatternRect::OnPatternChanged)
END_MESSAGE_MAP()

CPatternRect::CPatternRect(QWidget* parent) : QWidget(parent), CWnd(this) {}

void CPatternRect::SetBitmap(Kernel::CPtr<LockedBitmap> bitmap)
{
    m_pattern = std::move(bitmap);
    update();
}

void CPatternRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The system colour is the starting value; the themed colour, where there is one, replaces it
    // through the reference.
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    OUIXTPMetrics::GetXTPColour(kPatternRectColour, background);
    CGalleryPainterCanvas canvas(painter);
    const CRect client(0, 0, width(), height());
    canvas.FillRect(client, background);
    if (!m_pattern || !m_pattern->HasPixels()) return;
    const CRect dest = CPatternItem::FitInto(m_pattern->GetSize(), client);
    if (!dest.IsRectEmpty()) canvas.DrawBitmap(*m_pattern, dest);
}

void CPatternRect::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    CPatternDlg dialog(this);
    // Points to a local object, so it has to be cleared before this function returns.
    // OnPatternChanged ignores messages while it is null.
    m_dialog = &dialog;
    dialog.SetNotifyWindow(this);
    dialog.SetPattern(m_pattern);
    dialog.DoModal();
    m_dialog = nullptr;
}

LRESULT CPatternRect::OnPatternChanged(WPARAM, LPARAM)
{
    if (!m_dialog) return 0;
    SetBitmap(m_dialog->GetPattern());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), kSwatchChanged), LPARAM(this));
    return 0;
}
