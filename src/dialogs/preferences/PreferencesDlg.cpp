/*
 * Runs the Preferences dialog: it builds the pages, shows one at a time beside a tree, and passes
 * OK and Cancel on to them. Tree rows and the page list are filled in the same order, and
 * selection relies on that. A change of row goes through one handler, which asks the old page and
 * then the new one and puts the row back if either refuses. The dialog runs its own event loop so
 * that customise mode can hide it and show it again without modality while the caller still waits.
 */
#include "src/dialogs/preferences/PreferencesDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPCustomizeSession.h"
#include "platform/ui/bars/XTPImageGallery.h"
#include "src/dialogs/preferences/GeneralPreferencesPage.h"
#include "src/dialogs/preferences/LayoutPreferencesPage.h"
#include "src/dialogs/preferences/PluginsPreferencesPage.h"
#include "src/dialogs/preferences/PreferencePageMakers.h"
#include "src/dialogs/preferences/PreferenceTemplates.h"
#include "src/dialogs/preferences/TransparencyPreferencesPage.h"
#include "src/dialogs/preferences/UndoPreferencesPage.h"

#include <QEventLoop>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Lives as long as the program runs and is not stored. It changes only when a page has really been
// shown.
UINT& RememberedPreferencePage()
{
    static UINT page = CGeneralPreferencesPage::IDD;
    return page;
}

// The strip of button images that the gallery offers first.
constexpr UINT kGalleryStrip = 9115;

// The window-help command of a context topic.
constexpr UINT kPreferencesHelpContext = 1;

} // namespace

BEGIN_MESSAGE_MAP(CPreferencesDlg, CDialog)
    ON_COMMAND(CPreferencesDlg::kHelpButton, &CPreferencesDlg::OnHelp)
END_MESSAGE_MAP()

CPreferencesDlg::CPreferencesDlg(UINT startPage, QWidget* parent)
    : CDialog(IDD, parent, PreferenceTemplatesModule()), m_startPage(startPage ? startPage : RememberedPreferencePage()),
      m_gallery(std::make_unique<CXTPImageGallery>())
{
    FindPreferenceTemplate(IDD); // installs the templates
    const OCAppUserFile* files = OCAppUserFile::Instance();
    // The number becomes the resource name ":/bitmaps/9115.png". Without a user file object the
    // gallery gets an empty folder path.
    m_gallery->Load(QImage(QString(":/bitmaps/%1.png").arg(kGalleryStrip)),
                    files ? files->GetInstallFolder() / "ToolBar Icons" : std::filesystem::path());
}

CPreferencesDlg::~CPreferencesDlg() = default;

// The loop ends on the finished signal, which Qt does not send for a plain hide. QDialog's own
// exec would return as soon as ShowWithModality hides the dialog.
int CPreferencesDlg::RunModalLoop()
{
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, [&loop](int result) { loop.exit(result); });
    ShowWithModality(Qt::ApplicationModal);
    return loop.exec();
}

void CPreferencesDlg::ShowWithModality(Qt::WindowModality modality)
{
    // The window system takes a new modality only when the window is shown again.
    const bool shown = isVisible();
    if (shown) hide();
    setWindowModality(modality);
    show();
    // Hiding gave the focus to another window, so a dialog that was already open has to take it
    // back.
    if (shown) activateWindow();
}

void CPreferencesDlg::EnterCustomizeMode(CXTPCommandBars& bars)
{
    if (m_customize) return;
    // The session borrows the gallery. m_gallery is declared before m_customize, so the session is
    // destroyed first.
    m_customize = std::make_unique<CXTPCustomizeSession>(bars, bars.GetFrame(), this, m_gallery.get());
    ShowWithModality(Qt::NonModal);
}

void CPreferencesDlg::LeaveCustomizeMode()
{
    if (!m_customize) return;
    m_customize.reset();
    // ShowWithModality ends by showing the dialog, so a dialog that is already hidden must be left
    // alone here.
    if (isVisible()) ShowWithModality(Qt::ApplicationModal);
}

UINT CPreferencesDlg::GetRememberedPage() { return RememberedPreferencePage(); }

void CPreferencesDlg::CreatePages()
{
    // The order made here is the order of the tree rows and of the calls on OK and Cancel. Added
    // pages follow by ascending place, and a maker that returns null leaves no gap, so a place is
    // not an index into the list.
    CPreferences& preferences = GetPreferences();
    m_pages = {new CGeneralPreferencesPage(preferences, this), new CUndoPreferencesPage(preferences, this),
               new CTransparencyPreferencesPage(preferences, DocumentViews(), this),
               new CPluginsPreferencesPage(OCAppRegistry::UserRegistry(), this),
               new CLayoutPreferencesPage(preferences, DocumentViews(), this)};
    for (const auto& [place, maker] : PreferencePageMakers())
        if (CPreferencesPage* page = maker(this)) m_pages.push_back(page);
}

BOOL CPreferencesDlg::OnInitDialog()
{
    // The base call comes first because the placeholders asked for below have to exist by then.
    CDialog::OnInitDialog();
    CreatePages();
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setGeometry(GetDlgItem(1318)->GetWidget()->geometry());
    m_tree->show();
    const QRect area = GetDlgItem(2126)->GetWidget()->geometry();
    for (CPreferencesPage* page : m_pages) {
        page->setGeometry(area);
        page->hide();
        auto* item = new QTreeWidgetItem(m_tree, {QString::fromStdString(page->GetTitle())});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(page)));
    }
    // Connected before SelectPage, because it is this handler that shows the first page and makes
    // it active.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { OnSelectionChanged(current, previous); });
    SelectPage(m_startPage);
    return 1;
}

bool CPreferencesDlg::SelectPage(UINT id)
{
    for (int row = 0; row < m_tree->topLevelItemCount(); ++row)
        if (m_pages[row]->GetID() == id) {
            m_tree->setCurrentItem(m_tree->topLevelItem(row));
            // The handler has already run when setCurrentItem returns, so comparing with the
            // active page tells whether the change was accepted or put back.
            return m_activePage == m_pages[row];
        }
    return false;
}

void CPreferencesDlg::OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    auto pageOf = [](QTreeWidgetItem* item) {
        return item ? static_cast<CPreferencesPage*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
    };
    CPreferencesPage* next = pageOf(current);
    // The tree has already moved when the handler runs, so a refusal moves it back. Signals are
    // blocked meanwhile, or that move would enter the handler again and ask the pages a second
    // time.
    auto refuse = [&] {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(previous);
    };
    if (m_activePage && !m_activePage->OnKillActive()) return refuse();
    if (next && !next->OnSetActive()) return refuse();
    if (m_activePage) m_activePage->hide();
    m_activePage = next;
    if (!next) return;
    next->show();
    RememberedPreferencePage() = next->GetID();
    update(GetDlgItem(2125)->GetWidget()->geometry());
}

void CPreferencesDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    if (!m_activePage) return;
    const QRect band = GetDlgItem(2125)->GetWidget()->geometry();
    QPainter painter(this);
    // One-pixel strips from the shadow colour at the left to the face colour at the right.
    const QColor shadow = palette().color(QPalette::Dark), face = palette().color(QPalette::Button);
    const int width = std::max(1, band.width());
    for (int x = 0; x < band.width(); ++x) {
        // Integer blend over the band: from 160 to 240 at a width of 100, x = 50 gives 200 and the
        // last strip, x = 99, gives 239, one step short of the face colour.
        auto channel = [&](int from, int to) { return from + (to - from) * x / width; };
        painter.fillRect(band.left() + x, band.top(), 1, band.height(),
                         QColor(channel(shadow.red(), face.red()), channel(shadow.green(), face.green()),
                                channel(shadow.blue(), face.blue())));
    }
    const QRect text = band.adjusted(5, 0, -5, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(m_activePage->GetTitle()));
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(m_activePage->GetDescription()));
}

void CPreferencesDlg::OnOK()
{
    for (CPreferencesPage* page : m_pages) {
        if (page->isVisible()) page->OnKillActive();
        // Pages earlier in the list have already had OnOK when a later one refuses, and they get
        // it again at the next try, so a page's OnOK must bear being repeated.
        if (!page->UpdateData(true)) return;
        page->OnOK();
    }
    EndDialog(IDOK);
}

void CPreferencesDlg::OnCancel()
{
    // Customise mode ends before the pages take back their changes, so no session is open on the
    // bars while they do.
    LeaveCustomizeMode();
    for (CPreferencesPage* page : m_pages) {
        page->OnKillActive();
        page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPreferencesDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kPreferencesHelpContext);
}
