/*
 * Edits a gradient for an owner window through two property pages, of which the one matching the
 * gradient's kind is shown. Page edits and gallery choices both end in GradientChanged, which
 * tells the owner at once or marks the change as pending. The message carries no gradient, so the
 * dialog stays registered as the swatch's editor while it runs. SetGradient also works before the
 * window exists; OnInitDialog then shows the page it chose.
 */
#include "src/dialogs/gradients/GradientDlg.h"

#include "platform/kernel/Gradient.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/GalleryDialogPlacement.h"
#include "src/dialogs/gradients/GradientGalleryWnd.h"
#include "src/dialogs/gradients/GradientPages.h"

#include <QCursor>

namespace {

constexpr const char* kGradientDlgSection = "Preferences\\GradientDlg";

} // namespace

BEGIN_MESSAGE_MAP(CGradientDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CGradientDlg::IDC_AUTOMATIC, &CGradientDlg::OnAutomatic)
    ON_CONTROL(BN_CLICKED, CGradientDlg::IDC_MANUAL, &CGradientDlg::OnManual)
    ON_MESSAGE(WM_GRADIENT_CHANGED, &CGradientDlg::OnPageChanged)
    ON_CONTROL(CBN_SELCHANGE, CGradientDlg::IDC_GROUPS, &CGradientDlg::OnGroupChosen)
    ON_CONTROL(CGalleryWnd::kGroupChanged, CGradientDlg::IDC_GALLERY, &CGradientDlg::OnGalleryGroupChanged)
    ON_CONTROL(CGalleryWnd::kItemChosen, CGradientDlg::IDC_GALLERY, &CGradientDlg::OnGalleryItemChosen)
    ON_CONTROL(BN_CLICKED, CGradientDlg::IDC_MENU, &CGradientDlg::OnMenu)
END_MESSAGE_MAP()

CGradientDlg::CGradientDlg(QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_solid(std::make_unique<CGradientSolidDlg>()),
      m_spline(std::make_unique<CGradientSplineDlg>())
{
}

CGradientDlg::~CGradientDlg()
{
    // The dialog registers as an observer only in OnInitDialog, so one that was never opened has
    // nothing to remove.
    if (m_observing) GetGradientManager().RemoveObserver(this);
}

const Kernel::CGradient* CGradientDlg::GetGradient() const { return m_shown ? m_shown->GetGradient() : nullptr; }

bool CGradientDlg::IsAutomatic() const
{
    const auto* box = dynamic_cast<const CButton*>(GetDlgItem(IDC_AUTOMATIC));
    return box && box->GetCheck() == BST_CHECKED;
}

void CGradientDlg::SetGradient(const Kernel::CGradient* gradient)
{
    // Both pages are offered the same clone and each keeps it only if it is of its kind, so the
    // page left holding a gradient is the one to show. The pages edit in place, which is why the
    // caller's object is not handed to them.
    Kernel::CPtr<Kernel::CGradient> clone = gradient ? gradient->Clone() : nullptr;
    m_solid->SetGradient(clone.get());
    m_spline->SetGradient(clone.get());
    m_chosen = m_solid->GetGradient() ? static_cast<CGradientSubDlg*>(m_solid.get())
               : m_spline->GetGradient() ? m_spline.get()
                                         : nullptr;
    // Before the window opens only the choice of page is recorded, and the owner gets no message.
    if (!m_open) return;
    ShowSubDlg();
    GradientChanged();
}

BOOL CGradientDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    const Kernel::CGradient* chosen = m_chosen ? m_chosen->GetGradient() : nullptr;
    // The pages change their gradient in place, so Cancel needs this separate copy.
    m_initial = chosen ? chosen->Clone() : nullptr;
    m_open = true;
    GetGradientManager().AddObserver(this);
    m_observing = true;
    m_gallery = new CGradientGalleryWnd(this);
    m_gallery->CreateFromPlaceholder(*this, IDC_GALLERY);
    ShowSubDlg();
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC))) box->SetCheck(BST_CHECKED);
    SetAutomatic(true);
    FillGroups();
    // It cannot be made smaller than it opens and reopens where it was closed.
    setMinimumSize(size());
    RestoreDialogPlacement(*this, kGradientDlgSection, size());
    return true;
}

void CGradientDlg::FillGroups()
{
    if (m_gallery) FillGalleryCategories(dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS)), *m_gallery);
}

void CGradientDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    // The group number is used directly as the combo box row, so the rows must stay in the
    // gallery's group order.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS)); combo && group < combo->GetCount())
        combo->removeItem(group);
}

void CGradientDlg::OnGroupChosen()
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS))) m_gallery->SelectGroup(combo->GetCurSel());
}

void CGradientDlg::OnGalleryGroupChanged()
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS))) combo->SetCurSel(m_gallery->GetShownGroup());
}

void CGradientDlg::OnGalleryItemChosen()
{
    if (const auto* item = dynamic_cast<const CGradientItem*>(m_gallery->GetSelectedItem())) SetGradient(item->GetGradient());
}

void CGradientDlg::OnMenu() { m_gallery->ShowContextMenu(QCursor::pos(), m_gallery); }

void CGradientDlg::ShowSubDlg()
{
    // A page without a parent has no window yet. It is created the first time it is needed and
    // placed inside the properties box, below its caption.
    if (m_chosen && !m_chosen->GetWidget()->parent()) {
        CWnd* box = GetDlgItem(IDC_PROPERTIES);
        m_chosen->Create(m_chosen == m_solid.get() ? CGradientSolidDlg::IDD : CGradientSplineDlg::IDD, this);
        if (box) {
            const QRect r = box->GetWidget()->geometry();
            m_chosen->move(r.left() + 8, r.top() + 20);
        }
    }
    // A null choice hides the old page and shows none; GetGradient then returns null.
    if (m_shown && m_shown != m_chosen) m_shown->hide();
    m_shown = m_chosen;
    if (m_shown) m_shown->show();
}

void CGradientDlg::GradientChanged()
{
    if (IsAutomatic()) {
        ApplyToOwner();
        return;
    }
    m_pending = true;
    if (CWnd* manual = GetDlgItem(IDC_MANUAL)) manual->GetWidget()->setEnabled(true);
}

LRESULT CGradientDlg::OnPageChanged(WPARAM, LPARAM)
{
    GradientChanged();
    return 0;
}

void CGradientDlg::ApplyToOwner()
{
    // The owner is told first. Clearing the pending mark and disabling Manual then keeps OK from
    // sending the same change twice.
    if (m_owner) m_owner->SendMessage(WM_GRADIENT_CHANGED);
    m_pending = false;
    if (CWnd* manual = GetDlgItem(IDC_MANUAL)) manual->GetWidget()->setEnabled(false);
}

void CGradientDlg::SetAutomatic(bool automatic)
{
    // Checking Automatic hands over what was waiting. Unchecking it starts with nothing pending,
    // so Manual stays disabled until the next edit.
    if (automatic && m_pending) ApplyToOwner();
    if (!automatic) m_pending = false;
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC))) box->SetCheck(automatic ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* manual = GetDlgItem(IDC_MANUAL)) manual->GetWidget()->setEnabled(!automatic && m_pending);
}

void CGradientDlg::OnOK()
{
    SaveDialogPlacement(*this, kGradientDlgSection);
    if (!IsAutomatic() && m_pending) ApplyToOwner();
    CLXBaseDialog::OnOK();
}

void CGradientDlg::OnCancel()
{
    SaveDialogPlacement(*this, kGradientDlgSection);
    // The restored gradient takes the same way as an edit: with Automatic checked SetGradient
    // tells the owner itself, otherwise it leaves a pending change that the next line sends. Both
    // happen before the dialog closes.
    SetGradient(m_initial.get());
    if (!IsAutomatic() && m_pending) ApplyToOwner();
    CLXBaseDialog::OnCancel();
}

namespace {

void RunGradientDialog(CGradientRect& swatch)
{
    CGradientDlg dialog;
    dialog.m_owner = &swatch;
    // The dialog is a local object, so the swatch may hold it as its editor only until DoModal
    // returns. The result of DoModal is not needed, because OnOK and OnCancel do the handing over.
    swatch.SetEditor(&dialog);
    dialog.SetGradient(swatch.GetGradient());
    dialog.DoModal();
    swatch.SetEditor(nullptr);
}

} // namespace

void RegisterGradientDialog()
{
    // ShowSubDlg creates the pages from their own templates, so these are installed along with the
    // dialog's.
    InstallGradientPageTemplates();
    const DWORD text = WS_VISIBLE;
    InstallDialogTemplate(CGradientDlg::IDD, {"Gradient", {263, 247},
        {{CGradientDlg::IDC_GROUPS, DlgItemKind::DropDownList, {7, 7, 180, 19}, ""},
         {CGradientDlg::IDC_MENU, DlgItemKind::PushButton, {183, 7, 198, 19}, ">"},
         {CGradientDlg::IDC_GALLERY, DlgItemKind::Placeholder, {7, 22, 198, 86}, ""},
         {CGradientDlg::IDC_PROPERTIES, DlgItemKind::GroupBox, {7, 90, 256, 240}, "Properties", text},
         {CGradientDlg::IDC_PREVIEW, DlgItemKind::GroupBox, {200, 40, 256, 86}, "Preview", text},
         {CGradientDlg::IDC_AUTOMATIC, DlgItemKind::CheckBox, {205, 52, 254, 62}, "&Automatic"},
         {CGradientDlg::IDC_MANUAL, DlgItemKind::PushButton, {205, 66, 251, 80}, "&Manual"},
         {IDOK, DlgItemKind::DefPushButton, {206, 7, 256, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {206, 24, 256, 38}, "Cancel"}}},
                          nullptr);
    CGradientRect::SetDialogRunner(RunGradientDialog);
}
