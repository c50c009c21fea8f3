/*
 * Shows every view of the document template's documents in a list and brings the chosen one to the
 * front. Opening the dialog fills the list and m_views in the same order, so the selected row is
 * also the index of its view. Closing it by any result stores its size and position, which the
 * next opening reads back, and each resize lays the controls out again.
 */
#include "src/app/shell/MoreWindowsDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/WindowPlacement.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/RegistryKeys.h"
#include "src/view/docview/TavrinView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

constexpr const char* kMoreWindowsValue = "MoreWindows";
constexpr int kMinTrackWidth = 400;
constexpr int kMinTrackHeight = 250;

void InstallMoreWindowsTemplate()
{
    // Installs the template only once, however many dialogs are created.
    if (FindDialogTemplate(CMoreWindowsDlg::IDD)) return;
    InstallDialogTemplate(CMoreWindowsDlg::IDD, {"More Windows", {301, 141},
                                                 {{CMoreWindowsDlg::kList, DlgItemKind::ListBox, {7, 7, 294, 112}, ""},
                                                  {IDOK, DlgItemKind::DefPushButton, {190, 120, 240, 134}, "OK"},
                                                  {IDCANCEL, DlgItemKind::PushButton, {244, 120, 294, 134}, "Cancel"}}});
}

// The MDI child window around a view, or the view's top-level window.
QWidget* MoreWindowsFrameOf(IDocumentView* view)
{
    // The view interface is not itself a widget type, so only a dynamic cast can reach the widget;
    // a view that is not a widget has no frame.
    auto* widget = dynamic_cast<QWidget*>(view);
    if (!widget) return nullptr;
    for (QWidget* parent = widget; parent; parent = parent->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(parent)) return parent;
    return widget->window();
}

} // namespace

std::vector<IDocumentView*> AllDocumentViews(const std::vector<const CDocument*>& documents)
{
    std::vector<IDocumentView*> views;
    // The document pointers must not be null. GetViews is called twice, so both calls must refer
    // to the same container for the iterators to match.
    for (const CDocument* document : documents) views.insert(views.end(), document->GetViews().begin(), document->GetViews().end());
    return views;
}

CMoreWindowsDlg::CMoreWindowsDlg(QWidget* parent, const CTavrinDocTemplate& docTemplate, UINT titleId)
    : CDialog(IDD, parent), m_docTemplate(docTemplate), m_titleId(titleId)
{
    InstallMoreWindowsTemplate();
}

BOOL CMoreWindowsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string title = OCResString(m_titleId).str();
    // Uses the text after the last line break. Without one, rfind returns npos, and adding 1 wraps
    // to 0, which keeps the whole string.
    SetWindowText(title.substr(title.rfind('\n') + 1));
    std::vector<const CDocument*> documents;
    for (int i = 0; i < m_docTemplate.GetDocumentCount(); ++i) documents.push_back(m_docTemplate.GetDocument(i));
    m_views = AllDocumentViews(documents);
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    for (IDocumentView* view : m_views) {
        QWidget* frame = MoreWindowsFrameOf(view);
        // A view without a frame still gets an empty row, or the rows after it would no longer
        // match m_views.
        list->AddString(frame ? frame->windowTitle().toStdString() : std::string());
    }
    list->SetCurSel(0);
    // The template's size is the smallest; the stored placement may make it larger.
    setMinimumSize(kMinTrackWidth, kMinTrackHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (auto placement = ReadWindowPlacement(OCAppRegistry::UserRegistry(), kSectionPreferences.Text(), kMoreWindowsValue)) {
        const CRect& rect = placement->rcNormalPosition;
        setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    }
    return 1;
}

void CMoreWindowsDlg::OnOK()
{
    const int selected = static_cast<CListBox*>(GetDlgItem(kList))->GetCurSel();
    // With nothing selected the dialog stays open.
    if (selected < 0 || selected >= int(m_views.size())) return;
    QWidget* frame = MoreWindowsFrameOf(m_views[selected]);
    // An MDI child is activated through its area; a view in a window of its own activates that
    // window directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else if (frame) {
        frame->activateWindow();
    }
    EndDialog(IDOK);
}

void CMoreWindowsDlg::done(int result)
{
    // Taken before the base call closes the dialog, so the placement is that of the window still
    // open.
    WriteWindowPlacement(OCAppRegistry::UserRegistry(), kSectionPreferences.Text(), kMoreWindowsValue, TakeWindowPlacement(*this));
    CDialog::done(result);
}

void CMoreWindowsDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* list = GetDlgItem(kList);
    // A resize can arrive before the controls exist.
    if (!ok || !cancel || !list) return;
    QWidget* okButton = ok->GetWidget();
    QWidget* cancelButton = cancel->GetWidget();
    // The gap between the buttons is the margin everywhere.
    const int margin = std::max(0, cancelButton->x() - okButton->geometry().right() - 1);
    // The order matters: OK is placed from Cancel's new position, and the list's height from OK's.
    cancelButton->move(width() - margin - cancelButton->width(), height() - margin - cancelButton->height());
    okButton->move(cancelButton->x() - margin - okButton->width(), cancelButton->y());
    list->GetWidget()->setGeometry(margin, margin, width() - 2 * margin, okButton->y() - 2 * margin);
}
