/*
 * Reads a file's metadata when the dialog opens and shows it in two sorted lists beside the
 * buttons. The constructor only stores the path and sees to the template; OnInitDialog reads the
 * records, builds the tabs and restores the saved placement. From then on resizeEvent lays the
 * window out by hand, and done saves the placement whichever button closed it.
 */
#include "src/dialogs/exif/ExifDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/WindowPlacement.h"
#include "src/dialogs/exif/ExifStrings.h"
#include "src/settings/RegistryKeys.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

constexpr const char* kExifInfoValue = "ExifInfo";
constexpr int kNameColumnWidth = 130;
constexpr int kValueColumnWidth = 150;

void InstallExifTemplate()
{
    // Each dialog constructed comes through here, so a template already installed is left alone.
    if (FindDialogTemplate(CExifDlg::IDD)) return;
    InstallDialogTemplate(CExifDlg::IDD, {ExifStrings::Text(ExifStrings::IDS_CAPTION), {301, 180},
                                          {{IDOK, DlgItemKind::DefPushButton, {244, 7, 294, 21}, "OK"},
                                           {IDCANCEL, DlgItemKind::PushButton, {244, 25, 294, 39}, "Cancel"}}});
}

QTreeWidget* ExifList(const std::vector<MetadataRecord>& records)
{
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QString::fromStdString(ExifStrings::Text(ExifStrings::IDS_NAME_COLUMN)),
                           QString::fromStdString(ExifStrings::Text(ExifStrings::IDS_VALUE_COLUMN))});
    list->setColumnWidth(0, kNameColumnWidth);
    list->setColumnWidth(1, kValueColumnWidth);
    for (const MetadataRecord& record : records)
        list->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(record.name), QString::fromStdString(record.value)}));
    // Switched on after the rows are added, so the list is not kept sorted during each insertion.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

} // namespace

CExifDlg::CExifDlg(std::filesystem::path path, QWidget* parent) : CDialog(IDD, parent), m_path(std::move(path))
{
    InstallExifTemplate();
}

BOOL CExifDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const ImageMetadata metadata = ReadImageMetadata(m_path);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::number(kTabs));
    // The order is the one GetList promises: 0 for EXIF, 1 for IPTC.
    m_lists = {ExifList(metadata.exif), ExifList(metadata.iptc)};
    m_tabs->addTab(m_lists[0], QString::fromStdString(ExifStrings::Text(ExifStrings::IDS_EXIF_TAB)));
    m_tabs->addTab(m_lists[1], QString::fromStdString(ExifStrings::Text(ExifStrings::IDS_IPTC_TAB)));
    m_tabs->show();
    // The template's size is a start; the dialog can be resized down to its smallest size.
    setMinimumSize(kMinTrackWidth, kMinTrackHeight);
    // Lifts the upper limit so that the window can be enlarged beyond the template.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(std::max(width(), kMinTrackWidth), std::max(height(), kMinTrackHeight));
    // Comes after the default size so that a saved placement wins; without one the size set above
    // stays.
    if (auto placement = ReadWindowPlacement(OCAppRegistry::UserRegistry(), kSectionPreferences.Text(), kExifInfoValue)) {
        const CRect& rect = placement->rcNormalPosition;
        setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        // Added after the normal geometry is set, so that leaving the maximised state has a size
        // to return to.
        if (placement->showCmd == SW_SHOWMAXIMIZED) setWindowState(windowState() | Qt::WindowMaximized);
    }
    return 1;
}

void CExifDlg::done(int result)
{
    // Taken before the base class closes the dialog, while the window still has the state the user
    // left it in.
    WriteWindowPlacement(OCAppRegistry::UserRegistry(), kSectionPreferences.Text(), kExifInfoValue, TakeWindowPlacement(*this));
    CDialog::done(result);
}

void CExifDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // Resize events can come before OnInitDialog has made the tabs; there is nothing to lay out
    // then.
    if (!ok || !cancel || !m_tabs) return;
    QWidget* okButton = ok->GetWidget();
    QWidget* cancelButton = cancel->GetWidget();
    // The OK button's distance from the top serves as the margin on every side, and its own y does
    // not change here.
    const int margin = okButton->y();
    okButton->move(width() - margin - okButton->width(), margin);
    // QRect's bottom() is the last row inside the rectangle, hence the extra 1 before the margin.
    cancelButton->move(width() - margin - cancelButton->width(), okButton->geometry().bottom() + 1 + margin);
    // The tabs take what is left of the buttons. With a width of 400, a margin of 10 and an
    // 80-wide button, OK is at 310 and the tabs run from 10 for 290, ending 10 short of it.
    m_tabs->setGeometry(margin, margin, okButton->x() - 2 * margin, height() - 2 * margin);
}
