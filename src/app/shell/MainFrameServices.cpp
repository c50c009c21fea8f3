// The main frame's services to its surroundings: the Help menu's pages and tutorials, the
// context-help mode that maps the next click on a bar or pane to a help topic, and files
// dropped from the desktop onto the frame or a document view, and pictures dropped from
// other programs.
#include "src/app/shell/MainFrame.h"

#include "src/app/shell/ContextHelp.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/app/shell/HelpCommandIds.h"
#include "src/app/shell/HelpPages.h"
#include "src/app/shell/TavrinApp.h"
#include "src/importexport/clipboard/LumivexDropTarget.h"
#include "src/settings/RegistryKeys.h"
#include "src/util/registry/RegistryAccess.h"
#include "src/view/docview/TavrinView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cctype>

namespace {

constexpr RegistryName kValueTutorialsRes{"TutorialsRes"}; // "Directories", machine
constexpr RegistryName kValueTutorials{653};               // likewise

// Keeps the order of the drag's URLs and drops those that don't name a local file. An empty result
// tells dragEnterEvent and DropFiles to treat the data as something other than files.
std::vector<std::filesystem::path> LocalFiles(const QMimeData& data)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    return files;
}

// Compares the extension in lower case, so "Photo.VXD" counts as native; a name without an
// extension gives an empty string and does not.
bool IsNativeFile(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for the negative values
    // that a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".vxd";
}

} // namespace

void CMainFrame::OnHelpContents() { AfxGetApp()->WinHelp(0, CHelpPages::kHelpIndex); }

void CMainFrame::OnHelpFinder() { AfxGetApp()->WinHelp(0, CHelpPages::kHelpFinder); }

void CMainFrame::OnTutorials()
{
    std::string tutorials;
    if (const RegistryAccess* machine = GetRegistryAccess(2)) {
        machine->GetString(kSectionDirectories.Text(), kValueTutorialsRes.Text(), tutorials);
        // The second value is a fallback, read only when the first left the string empty.
        if (tutorials.empty()) machine->GetString(kSectionDirectories.Text(), kValueTutorials.Text(), tutorials);
    }
    DesktopOpen::OpenOrReport(tutorials);
}

void CMainFrame::BeginContextHelp()
{
    // Qt stacks override cursors, so a second start must not push another: OnContextHelpClick
    // restores just one.
    if (m_bContextHelpMode) return;
    m_bContextHelpMode = true;
    // The next press anywhere in the program ends the mode; the frame watches for it.
    qApp->installEventFilter(this);
    QGuiApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bContextHelpMode && event->type() == QEvent::MouseButtonPress) {
        // Qt hands a press to the native window object before the widget under the pointer. The
        // cast fails for the window object, which passes through, so the lookup starts from the
        // real widget. Presses of other buttons also pass through and leave the mode on.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            OnContextHelpClick(widget);
            return true; // the click only asked for help
        }
    }
    return CXTPMDIFrameWnd::eventFilter(watched, event);
}

void CMainFrame::OnContextHelpClick(const QWidget* clicked)
{
    // The mode, filter and cursor are all undone before help opens, so they are gone even when the
    // clicked widget has no topic.
    m_bContextHelpMode = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    if (const std::optional<DWORD> topic = ContextHelp::TopicAt(clicked))
        AfxGetApp()->WinHelp(*topic, CHelpPages::kHelpContext);
}

CTavrinView* CMainFrame::FindViewAtPoint(QPoint framePoint) const
{
    // childAt returns the innermost child, often a part of the view, so the search climbs through
    // the parents until it meets a view or runs out.
    for (QWidget* widget = childAt(framePoint); widget; widget = widget->parentWidget())
        if (auto* view = dynamic_cast<CTavrinView*>(widget)) return view;
    return nullptr;
}

bool CMainFrame::DropFiles(const std::vector<std::filesystem::path>& files, QPoint framePoint)
{
    // Returning false without files lets dropEvent go on to try the data as a picture.
    if (files.empty()) return false;
    activateWindow();
    // Looked up once, before the first file opens, so a document window that opens during the loop
    // does not change where the later files go.
    CTavrinView* view = FindViewAtPoint(framePoint);
    auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp());
    for (const std::filesystem::path& file : files) {
        // A native file opens as a document wherever it lands; another file goes into the view
        // under the pointer and opens as a document only when there is none.
        if (IsNativeFile(file) || !view) {
            if (app) app->OpenDocumentFile(file);
        } else {
            const QPoint at = view->mapFrom(this, framePoint);
            view->DropFile(file, CPoint(at.x(), at.y()));
        }
    }
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Files are tested before pictures, in the same order as in dropEvent, so the action shown
    // during the drag matches the one the drop carries out.
    if (!LocalFiles(*event->mimeData()).empty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (CLumivexDropTarget::AcceptsDrag(*event->mimeData(), false)) {
        // A picture of another program opens as a new document.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (DropFiles(LocalFiles(*event->mimeData()), event->position().toPoint())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (CLumivexDropTarget::Drop(*event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}
